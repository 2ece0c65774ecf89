#pragma once
// The language chooser: one button per language the game offers, with its flag and its own name
// ("Español", the file name in capitals when the game data has none), the language played marked. Choosing another language stores it, resets the revealed-letter counts of the save,
// loads the new language file and reloads the scene so every screen shows the new texts. The back
// key closes the popup as every popup's: the keyboard presses its close button (FocusScope).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"

#include <string>
#include <vector>

namespace pictavo {

class GameObject;

class LanguagePopup : public Component {
public:
    GameObject* field = nullptr;  // where the language buttons go
    Prefab languageTemplate;      // a button with a child text "Text"; the flag goes on its child "Flag" (or itself);
                                  // its child "Current", when it has one, shows only on the language played

    void Start() override;
    // Opens in the place of `opener` (the settings): the opener hides while the list is up, so no
    // rim of its card shows around the list, and comes back when the list closes (a language
    // chosen reloads the scene instead).
    void OpenFrom(GameObject* opener);
    void OnDisable() override;

    void SpawnLanguageButton(const std::string& item);
    void ChangeLanguage(const std::string& lang);

    // The buttons made, in the order of the languages offered.
    const std::vector<GameObject*>& buttons() const { return buttons_; }

private:
    static std::string ShownName(const std::string& item);
    void Hide();
    std::vector<GameObject*> buttons_;
    Weak<GameObject> returnTo_;

};

} // namespace pictavo
