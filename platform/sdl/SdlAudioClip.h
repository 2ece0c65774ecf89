#pragma once
// A sound file for SDL2_mixer, held as the bytes the package reader read (engine/Files). The same
// clip can be the music (streamed from those bytes, Mix_Music) or an effect (decoded once,
// Mix_Chunk); each form is made the first time it is needed.
#include "engine/Services.h"

#include <SDL2/SDL_mixer.h>

#include <string>

namespace pictavo {

class SdlAudio;

class SdlAudioClip : public AudioClip {
public:
    SdlAudioClip(SdlAudio* owner, std::string path, std::string bytes);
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
    std::string bytes_; // the file, which the music reads from while it plays
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    int peak_ = 0;
    bool chunkFailed_ = false;
    bool musicFailed_ = false;
};

} // namespace pictavo
