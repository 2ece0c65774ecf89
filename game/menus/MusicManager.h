#pragma once
// The sound service: a music player and a sound-effect player, the effects filed in a bag by name,
// and the player's music and sound switches ("Music", "Sounds" in the preferences, 1 when absent).
// Every screen plays its effects through MusicManager::instance()->PlaySound(name).
#include "engine/Services.h"
#include "engine/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pictavo {

class AudioSource;

class MusicManager : public Singleton<MusicManager> {
public:
    // Set up by the scene: the effect clips, and the two players (AudioSources on this object or its
    // children; when left empty, Initialize takes the first and second AudioSource found there).
    std::vector<std::shared_ptr<AudioClip>> sounds;
    AudioSource* musicPlayer = nullptr;
    AudioSource* soundsPlayer = nullptr;
    // Built by Initialize: each clip under its name cut at the first '.'.
    std::map<std::string, std::shared_ptr<AudioClip>> soundsBag;

    static constexpr const char* MusicKey = "Music";
    static constexpr const char* SoundsKey = "Sounds";

    // The running service (the last one initialized), or nothing: the game's name for the registered
    // instance. Unlike Instance() it does not search the scene, since a service found before its
    // Initialize has no sounds bag and no players yet.
    static MusicManager* instance() { return Registered(); }

    // Runs when the service's object starts.
    void Initialize();
    void Start() override { Initialize(); }

    void SetMusic(bool state);
    // Music and sounds as the preferences now hold them (an imported progress brings its own).
    void ApplyStoredSwitches();
    void SetSound(bool state);
    bool IsMusicEnabled() const;
    int IsSoundEnabled() const;
    // Plays the named effect once, layered over effects still playing, while sounds are on.
    void PlaySound(const std::string& name);

    // The names of every effect the game plays.
    static const std::vector<std::string>& SoundNames();
    // The effect clips from assets/sounds/<name>.ogg, in SoundNames order (nothing for a missing file).
    static std::vector<std::shared_ptr<AudioClip>> LoadSounds();
};

} // namespace pictavo
