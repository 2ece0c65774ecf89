#include "platform/sdl/SdlAudioClip.h"

#include "engine/Log.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace pictavo {

SdlAudioClip::SdlAudioClip(SdlAudio* owner, std::string path) : owner_(owner), path_(std::move(path)) {
    if (owner_) owner_->Adopt(this);
}

SdlAudioClip::~SdlAudioClip() {
    if (owner_) owner_->Forget(this);
    Release();
}

void SdlAudioClip::Release() {
    // A chunk or a music exists only once the mixer is loaded.
    if (chunk_) MixerLibrary::Get()->FreeChunk(chunk_);
    if (music_) MixerLibrary::Get()->FreeMusic(music_);
    if (musicStream_) SDL_RWclose(musicStream_);
    musicStream_ = nullptr;
    chunk_ = nullptr;
    music_ = nullptr;
    owner_ = nullptr;
}

Mix_Chunk* SdlAudioClip::Chunk() {
    if (chunk_ || chunkFailed_ || !owner_) return chunk_;
    // The stream is closed here, whatever the decoder did (it is decoded whole).
    const MixerLibrary* mix = MixerLibrary::Get();
    SDL_RWops* rw = mix ? SDL_RWFromFile(path_.c_str(), "rb") : nullptr;
    chunk_ = rw ? mix->LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!chunk_) {
        chunkFailed_ = true;
        Log::Warning("Could not decode the sound " + path_ + ": " + SDL_GetError());
        return nullptr;
    }
    // The mixer decodes to its own format, 16-bit samples (the device is opened so).
    const auto* samples = reinterpret_cast<const int16_t*>(chunk_->abuf);
    for (Uint32 i = 0; i < chunk_->alen / 2; ++i) peak_ = std::max(peak_, std::abs(int(samples[i])));
    return chunk_;
}

Mix_Music* SdlAudioClip::Music() {
    if (music_ || musicFailed_ || !owner_) return music_;
    // Music streams from the file: the stream stays open until the music is freed.
    const MixerLibrary* mix = MixerLibrary::Get();
    SDL_RWops* rw = mix ? SDL_RWFromFile(path_.c_str(), "rb") : nullptr;
    music_ = rw ? mix->LoadMUS_RW(rw, 0) : nullptr;
    if (music_) {
        musicStream_ = rw;
    } else {
        if (rw) SDL_RWclose(rw);
        musicFailed_ = true;
        Log::Warning("Could not decode the music " + path_ + ": " + SDL_GetError());
    }
    return music_;
}

} // namespace pictavo
