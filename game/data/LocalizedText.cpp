/*
 * Fills a label once, when its object starts, from the language loaded at that moment; a later
 * language load does not reach it from here.
 */
#include "game/data/LocalizedText.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextUtil.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"

namespace pictavo {

void LocalizedText::Start() {
    Text* label = GetComponent<Text>();
    if (!label) {
        Log::Warning("LocalizedText on " + gameObject()->Path() + " has no text label to fill");
        return;
    }
    DataManager* data = DataManager::Instance();
    std::string value = data ? data->GetLocalizedValue(key) : std::string("???");
    label->text = isToUpperNeeded ? text::ToUpper(value) : std::move(value);
}

} // namespace pictavo
