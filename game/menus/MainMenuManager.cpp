#include "game/menus/MainMenuManager.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/menus/MusicManager.h"

namespace pictavo {

void MainMenuManager::Awake() {
    InitializeRuntime();
    StartCoroutine(Initialize());
}

void MainMenuManager::InitializeRuntime() {
    PhoneServices& phone = Engine::Get().services().phone;
    if (!phone.ads || phone.ads->IsInitialized()) return;
    phone.ads->Initialize();
    if (phone.notifications) phone.notifications->Initialize();
    Log::Info("Runtime intialize called");
}

Routine MainMenuManager::Initialize() {
    co_await WaitUntil{[] { return MusicManager::instance() != nullptr; }};
    initialized_ = true;
}

void MainMenuManager::OnEnable() {
    if (coinsText && DataManager::Instance())
        coinsText->text = StaticBehaviors::CoinsText(DataManager::Instance()->GetCoinsCount());
}

void MainMenuManager::Start() {
    MusicManager* music = MusicManager::instance();
    if (music && music->musicPlayer && music->IsMusicEnabled()) music->musicPlayer->SetMute(false);
    if (openCategoryListAtStart) {
        openCategoryListAtStart = false;
        if (directorys) directorys->SetActive(true);
    }
}

void MainMenuManager::PlayHandler() {
    if (auto* music = MusicManager::instance()) music->PlaySound("blup");
    if (directorys) directorys->SetActive(true);
}

void MainMenuManager::BackHandler() {
    if (auto* music = MusicManager::instance()) music->PlaySound("blup");
    if (directorys) directorys->SetActive(false);
}

void MainMenuManager::ClearSavedData() {
    const std::string path = Files::Combine(Files::PersistentDataPath(), "saves.json");
    if (Files::Exists(path)) Files::Delete(path);
}

} // namespace pictavo
