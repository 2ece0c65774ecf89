#pragma once
// A sound file for SDL2_mixer. The same clip can be the music (streamed, Mix_Music) or an effect
// (decoded once, Mix_Chunk); each form is made the first time it is needed. Files are read through
// SDL's RWops, so this also works inside a phone's package.
#include "engine/Services.h"

#include <SDL2/SDL_mixer.h>

#include <string>

namespace pictavo {

class SdlAudio;

class SdlAudioClip : public AudioClip {
public:
    SdlAudioClip(SdlAudio* owner, std::string path);
    ~SdlAudioClip() override;
    SdlAudioClip(const SdlAudioClip&) = delete;
    SdlAudioClip& operator=(const SdlAudioClip&) = delete;

    const std::string& path() const { return path_; }
    // Nothing when the file cannot be decoded (said once in the log).
    Mix_Chunk* Chunk();
    Mix_Music* Music();
    bool Decoded() const { return chunk_ != nullptr; }
    // The loudest sample of the decoded effect (0..32768), measured once when it is decoded.
    int Peak() const { return peak_; }

private:
    friend class SdlAudio;
    void Release(); // the device closes: free the decoded forms and forget it

    SdlAudio* owner_;
    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    SDL_RWops* musicStream_ = nullptr;
    int peak_ = 0;
    bool chunkFailed_ = false;
    bool musicFailed_ = false;
};

} // namespace pictavo
