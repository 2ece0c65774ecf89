#include "game/menus/LanguagePopup.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/menus/MusicManager.h"

namespace pictavo {

void LanguagePopup::Start() {
    DataManager* data = DataManager::Instance();
    if (!data) {
        Log::Error("The language chooser needs the game data service");
        return;
    }
    for (const std::string& item : data->Languages) SpawnLanguageButton(item);
}

void LanguagePopup::SpawnLanguageButton(const std::string& item) {
    GameObject* go = languageTemplate.Instantiate(field ? field : gameObject());
    if (!go) return;
    buttons_.push_back(go);
    go->name = "Language_" + item; // scripts and tests find a language by name
    if (GameObject* label = go->Find("Text"))
        if (auto* text = label->GetComponent<Text>()) text->text = ShownName(item);
    if (GameObject* mark = go->Find("Current"))
        mark->SetActive(item == PlayerPrefs::GetString(DataManager::LanguageKey, DataManager::DefaultLanguage));
    TexturePtr flag = Files::IsPlainName(item) ? Resources::LoadTexture(item) : nullptr;
    if (!flag) Log::Warning("There is no \"" + item + "\" sprite in Resources folder");
    GameObject* flagObject = go->Find("Flag") ? go->Find("Flag") : go;
    if (auto* image = flagObject->GetComponent<Image>(); image && flag) image->sprite = flag;
    if (auto* button = go->GetComponent<Button>())
        button->onClick.Add([this, item] {
            ChangeLanguage(item);
            if (auto* music = MusicManager::instance()) music->PlaySound("delete");
        });
}

std::string LanguagePopup::ShownName(const std::string& item) {
    DataManager* data = DataManager::Instance();
    if (data) {
        auto it = data->languageNames.find(item);
        if (it != data->languageNames.end() && !it->second.empty()) return it->second;
    }
    // Without its own name a language shows its file name: capitals by the root rules, whatever
    // the language played (no dotted İ in "ENGLISH" while playing Turkish).
    return text::ToUpper(item, "en");
}

void LanguagePopup::ChangeLanguage(const std::string& lang) {
    if (PlayerPrefs::GetString(DataManager::LanguageKey, "") == lang) {
        Hide();
        return;
    }
    PlayerPrefs::SetString(DataManager::LanguageKey, lang);
    DataManager* data = DataManager::Instance();
    if (data) {
        data->ZeroingHintAfterLanguageChanged();
        data->LoadLocalizedText(lang);
    }
    Engine::LoadScene(Engine::ActiveSceneName());
}

void LanguagePopup::Hide() { gameObject()->SetActive(false); }

void LanguagePopup::OpenFrom(GameObject* opener) {
    returnTo_.Reset(opener);
    if (opener) opener->SetActive(false);
    gameObject()->SetActive(true);
}

void LanguagePopup::OnDisable() {
    GameObject* back = returnTo_.get();
    returnTo_.Reset(nullptr);
    // Not while the scene is torn down: then both go together.
    if (back && !back->IsDestroyed() && !gameObject()->IsDestroyed()) back->SetActive(true);
}

} // namespace pictavo
