#pragma once
// The language chooser: one button per language the game offers, with its flag and its name in
// capitals. Choosing another language stores it, resets the revealed-letter counts of the save,
// loads the new language file and reloads the scene so every screen shows the new texts. The back
// key closes the popup as every popup's: the keyboard presses its close button (FocusScope).
#include "engine/Component.h"
#include "engine/Prefab.h"

#include <string>
#include <vector>

namespace pictavo {

class GameObject;

class LanguagePopup : public Component {
public:
    GameObject* field = nullptr;  // where the language buttons go
    Prefab languageTemplate;      // a button with a child text "Text"; the flag goes on its child "Flag" (or itself)

    void Start() override;

    void SpawnLanguageButton(const std::string& item);
    void ChangeLanguage(const std::string& lang);

    // The buttons made, in the order of the languages offered.
    const std::vector<GameObject*>& buttons() const { return buttons_; }

private:
    void Hide();
    std::vector<GameObject*> buttons_;
};

} // namespace pictavo
