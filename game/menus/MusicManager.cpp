#include "game/menus/MusicManager.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace pictavo {

const std::vector<std::string>& MusicManager::SoundNames() {
    static const std::vector<std::string> names{"blup", "wrong", "WrongAns", "delete", "start", "reward", "coins", "fanfare"};
    return names;
}

std::vector<std::shared_ptr<AudioClip>> MusicManager::LoadSounds() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& name : SoundNames()) clips.push_back(AudioSource::LoadClip("sounds/" + name + ".ogg", name));
    return clips;
}

void MusicManager::ApplyStoredSwitches() {
    SetMusic(PlayerPrefs::GetInt(MusicKey, 1) != 0);
    SetSound(PlayerPrefs::GetInt(SoundsKey, 1) != 0);
}

void MusicManager::Initialize() {
    Register(this);
    if (!musicPlayer || !soundsPlayer) {
        std::vector<AudioSource*> found;
        gameObject()->GetComponentsInChildren(found, true);
        if (!musicPlayer && !found.empty()) musicPlayer = found[0];
        if (!soundsPlayer && found.size() > 1) soundsPlayer = found[1];
    }
    if (PlayerPrefs::GetInt(MusicKey, 1) == 0) SetMusic(false);
    if (PlayerPrefs::GetInt(SoundsKey, 1) == 0) SetSound(false);

    soundsBag.clear();
    if (sounds.empty()) Log::Error("There are no sounds available");
    for (const auto& clip : sounds) {
        if (!clip) {
            Log::Error("There are no sounds available");
            break;
        }
        const std::string key = clip->name.substr(0, clip->name.find('.'));
        if (!soundsBag.emplace(key, clip).second) {
            Log::Error("There are no sounds available");
            break;
        }
    }
    GameObject::DontDestroyOnLoad(gameObject());
}

void MusicManager::SetMusic(bool state) {
    PlayerPrefs::SetInt(MusicKey, state ? 1 : 0);
    if (musicPlayer) musicPlayer->SetMute(!state);
}

void MusicManager::SetSound(bool state) {
    PlayerPrefs::SetInt(SoundsKey, state ? 1 : 0);
    if (soundsPlayer) soundsPlayer->SetMute(!state);
}

bool MusicManager::IsMusicEnabled() const { return PlayerPrefs::GetInt(MusicKey, 1) == 1; }

int MusicManager::IsSoundEnabled() const { return PlayerPrefs::GetInt(SoundsKey, 1); }

void MusicManager::PlaySound(const std::string& name) {
    if (IsSoundEnabled() != 1) return;
    auto it = soundsBag.find(name);
    if (it == soundsBag.end()) {
        Log::Warning("There is no sound \"" + name + "\" in the sounds bag; nothing is played");
        return;
    }
    if (soundsPlayer) soundsPlayer->PlayOneShot(*it->second);
}

} // namespace pictavo
