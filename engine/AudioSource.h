#pragma once
// A player of audio clips on the engine's audio device: the music (a looping clip) or one-shot
// effects that overlap. Muting keeps playing silently, as on a phone.
#include "engine/Component.h"
#include "engine/Services.h"

#include <memory>
#include <string>

namespace pictavo {

class AudioSource : public Component {
public:
    AudioSource();
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    bool mute() const { return mute_; }
    void SetMute(bool mute);
    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& clip);
    int id() const { return id_; }

    void Awake() override;
    void OnDestroy() override;

    // Loads a sound file from the assets folder ("sounds/blup.ogg"); nothing when missing.
    static std::shared_ptr<AudioClip> LoadClip(const std::string& relativePath, const std::string& name);

private:
    int id_;
    bool mute_ = false;
};

} // namespace pictavo
