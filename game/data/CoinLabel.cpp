/*
 * Writes the coin balance, shortened from 1000 on, into the scene's tagged label, which is looked
 * up again on each call so no pointer is kept across scene loads.
 */
#include "game/data/CoinLabel.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

namespace pictavo {

std::string CoinLabel::Text(int32_t coins) {
    if (coins < 1000) return std::to_string(coins);
    return std::to_string(coins / 1000) + "K";
}

void CoinLabel::Show(int32_t coins) {
    GameObject* label = FindWithTag("coinText");
    if (!label) {
        Log::Debug("No coin label (tag \"coinText\") in the scene in view");
        return;
    }
    // Inside this class plain Text means the member function, so the type needs its namespace.
    pictavo::Text* text = label->GetComponentInChildren<pictavo::Text>();
    if (!text) {
        Log::Warning("The object tagged \"coinText\" (" + label->Path() + ") has no text label");
        return;
    }
    text->text = Text(coins);
}

} // namespace pictavo
