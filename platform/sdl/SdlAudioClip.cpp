#include "platform/sdl/SdlAudioClip.h"

#include "engine/Log.h"
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace pictavo {

SdlAudioClip::SdlAudioClip(SdlAudio* owner, std::string path, std::string bytes)
    : owner_(owner), path_(std::move(path)), bytes_(std::move(bytes)) {
    if (owner_) owner_->Adopt(this);
}

SdlAudioClip::~SdlAudioClip() {
    if (owner_) owner_->Forget(this);
    Release();
}

void SdlAudioClip::Release() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
    chunk_ = nullptr;
    music_ = nullptr;
    owner_ = nullptr;
}

Mix_Chunk* SdlAudioClip::Chunk() {
    if (chunk_ || chunkFailed_ || !owner_) return chunk_;
    // Decoded whole: the stream is closed here, whatever the decoder made of it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), int(bytes_.size()));
    chunk_ = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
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
    // Music streams from the bytes: the mixer closes the stream when the music is freed (or fails).
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), int(bytes_.size()));
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music_) {
        musicFailed_ = true;
        Log::Warning("Could not decode the music " + path_ + ": " + SDL_GetError());
    }
    return music_;
}

} // namespace pictavo
