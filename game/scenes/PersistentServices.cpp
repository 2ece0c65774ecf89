#include "game/scenes/PersistentServices.h"

#include "engine/AppOptions.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"
#include "game/menus/MusicManager.h"

namespace pictavo {
namespace {
// Also finds a service created earlier in this same build (its Awake or Start has not run yet).
template <class T>
bool Exists() {
    for (GameObject* root : {Engine::Get().PersistentRoot(), Engine::Get().SceneRoot()}) {
        std::vector<T*> found;
        root->GetComponentsInChildren(found, true);
        if (!found.empty()) return true;
    }
    return false;
}

void CreateDataManager() {
    auto* data = GameObject::Create("DataManager")->AddComponent<DataManager>();
    ApplyConfig(*data);
    // `--category NAME`: the category a development run opens (with --scene PuzzlesScene or GameScene).
    data->currentDir = GetAppOptions().category;
}

void CreateMusicManager() {
    GameObject* go = GameObject::Create("MusicManager");
    auto* music = go->AddComponent<MusicManager>();
    music->sounds = MusicManager::LoadSounds();
    auto* musicPlayer = GameObject::Create("Music", go)->AddComponent<AudioSource>();
    musicPlayer->clip = AudioSource::LoadClip("sounds/music.ogg", "music");
    musicPlayer->loop = true;
    musicPlayer->playOnAwake = true;
    music->musicPlayer = musicPlayer;
    music->soundsPlayer = GameObject::Create("Sounds", go)->AddComponent<AudioSource>();
}
} // namespace

void EnsurePersistentServices() {
    if (!DataManager::Instance() && !Exists<DataManager>()) CreateDataManager();
    if (!MusicManager::instance() && !Exists<MusicManager>()) CreateMusicManager();
}

} // namespace pictavo
