#include "game/common/CoinCounter.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/CoinLabel.h"
#include "game/data/DataManager.h"

namespace pictavo {

CoinCounter* CoinCounter::Follow(Text* label, Style style) {
    if (!label) return nullptr;
    auto* counter = label->gameObject()->AddComponent<CoinCounter>();
    counter->label = label;
    counter->style = style;
    return counter;
}

std::string CoinCounter::Format(int32_t coins, Style style) {
    return style == Style::Abbreviated ? CoinLabel::Text(coins) : std::to_string(coins);
}

bool CoinCounter::Behind(std::string& text) const {
    const DataManager* data = DataManager::Registered(); // no scene search each time the loop asks
    if (!label || !data) return false;
    text = Format(data->coins, style);
    return label->text != text;
}

void CoinCounter::Update() {
    if (std::string text; Behind(text)) label->text = text;
}

bool CoinCounter::IsAnimating() const {
    std::string text;
    return Behind(text);
}

} // namespace pictavo
