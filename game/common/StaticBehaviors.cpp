#include "game/common/StaticBehaviors.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/TextUtil.h"
#include "game/data/CoinLabel.h"
#include "game/data/DataManager.h"

namespace pictavo {

// ---- coin label ----------------------------------------------------------------------------------

std::string StaticBehaviors::CoinsText(int32_t coins) { return CoinLabel::Text(coins); }

void StaticBehaviors::SetCoinsText() {
    if (const DataManager* data = DataManager::Instance()) CoinLabel::Show(data->coins);
}

// ---- vibration -----------------------------------------------------------------------------------

void StaticBehaviors::VibrateTaptic(HapticKind, int vibrateType) {
    DataManager* data = DataManager::Instance();
    const int on = data ? data->IsVibrate() : PlayerPrefs::GetInt(DataManager::VIBRATEPPSKEY, 1);
    if (on != 1) return;
    if (auto* vibration = Engine::Get().services().vibration) vibration->PlayPredefined(vibrateType);
}

// ---- text ----------------------------------------------------------------------------------------

std::string StaticBehaviors::FirstCharToUpper(const std::string& value) {
    std::u32string cps = text::ToU32(value);
    for (size_t i = 0; i < cps.size(); ++i) {
        const bool startsWord = i == 0 || cps[i - 1] == U' ';
        if (startsWord) {
            if (text::IsLower(cps[i])) cps[i] = text::ToUpper(cps[i]);
        } else if (text::IsUpper(cps[i])) {
            cps[i] = text::ToLower(cps[i]);
        }
    }
    return text::ToUtf8(cps);
}

std::string StaticBehaviors::WrittenAnswer(const std::string& answer, const std::optional<std::string>& display) {
    const std::string& culture = text::Culture();
    if (culture == "en" || culture.starts_with("en-")) return FirstCharToUpper(answer);
    return SentenceStart(display.value_or(answer));
}

std::string StaticBehaviors::SentenceStart(const std::string& value) {
    std::u32string cps = text::ToU32(value);
    if (!cps.empty() && text::IsLower(cps.front())) cps.front() = text::ToUpper(cps.front());
    return text::ToUtf8(cps);
}

} // namespace pictavo
