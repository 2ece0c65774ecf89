#pragma once
// The engine's audio device on Web Audio: clips decoded by the browser, one gain node per source as
// its mute switch, one-shots overlapping, the music looping. Browsers start audio only after the
// first touch or key; until then sounds are dropped quietly.
#include "engine/Services.h"

namespace pictavo {

class WebAudio : public AudioDevice {
public:
    std::shared_ptr<AudioClip> LoadClip(const std::string& fullPath, const std::string& name) override;
    void Play(int source, const AudioClip& clip, bool loop) override;
    void PlayOneShot(int source, const AudioClip& clip) override;
    void Stop(int source) override;
    void SetMute(int source, bool mute) override;
};

} // namespace pictavo
