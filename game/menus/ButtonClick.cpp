/*
 * Hooks one shared click handler onto the object's button at start; a missing button is logged and
 * nothing is subscribed.
 */
#include "game/menus/ButtonClick.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "game/menus/MusicManager.h"

namespace pictavo {

void ButtonClick::Start() {
    myButton = GetComponent<Button>();
    if (!myButton) {
        Log::Warning("ButtonClick on " + gameObject()->name + " has no button");
        return;
    }
    myButton->onClick.Add(&ButtonClick::OnClick);
}

void ButtonClick::OnClick() {
    if (auto* music = MusicManager::instance()) music->PlaySound("blup");
}

} // namespace pictavo
