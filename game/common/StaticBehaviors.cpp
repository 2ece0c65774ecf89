#include "game/common/StaticBehaviors.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/TextUtil.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"

namespace pictavo {

// ---- coin label ----------------------------------------------------------------------------------

std::string StaticBehaviors::CoinsText(int32_t coins) {
    if (coins < 1000) return std::to_string(coins);
    return std::to_string(coins / 1000) + "K";
}

void StaticBehaviors::SetCoinsText() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    GameObject* label = FindWithTag("coinText");
    if (!label) {
        Log::Debug("No coin label (tag \"coinText\") in the scene in view");
        return;
    }
    Text* text = label->GetComponentInChildren<Text>();
    if (!text) {
        Log::Warning("The object tagged \"coinText\" (" + label->Path() + ") has no text label");
        return;
    }
    text->text = CoinsText(data->coins);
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

} // namespace pictavo
