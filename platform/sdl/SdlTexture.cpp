#include "platform/sdl/SdlTexture.h"

#include "engine/Log.h"
#include "platform/sdl/SdlRenderer.h"

#include <chrono>
#include <utility>

namespace pictavo {

SdlTexture::SdlTexture(SdlRenderer* owner, SDL_Texture* texture) : owner_(owner), texture_(texture) {
    if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &width, &height);
    if (owner_) owner_->Adopt(this);
}

SdlTexture::SdlTexture(SdlRenderer* owner, int w, int h, std::future<DecodedPicture> decoding, SDL_Texture* texture)
    : owner_(owner), texture_(texture), decoding_(std::move(decoding)) {
    width = w;
    height = h;
    if (owner_) owner_->Adopt(this);
}

SdlTexture::~SdlTexture() {
    DropDecoding();
    if (owner_) owner_->Forget(this);
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_FreeSurface(pixels_);
}

SDL_Texture* SdlTexture::handle() const {
    if (decoding_.valid()) FinishDecoding();
    return texture_;
}

bool SdlTexture::Decoded() const {
    return !decoding_.valid() || decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

SDL_Surface* SdlTexture::pixels() const {
    if (decoding_.valid()) FinishDecoding();
    return pixels_;
}

void SdlTexture::FinishDecoding() const {
    DecodedPicture picture = decoding_.get();
    if (picture.intoTexture) {
        // The pixels are the texture's own: it is done once unlocked, or nothing if they did not read.
        SDL_FreeSurface(std::exchange(picture.surface, nullptr)); // only the header: the pixels are not its
        SDL_UnlockTexture(texture_);
        if (!picture.error.empty()) {
            Log::Warning("Picture missing or unreadable: " + path + " (" + picture.error + ")");
            SDL_DestroyTexture(texture_);
            texture_ = nullptr;
            return;
        }
    } else if (!picture.surface) {
        Log::Warning("Picture missing or unreadable: " + path + " (" + picture.error + ")");
        return;
    } else if (picture.surface->w != width || picture.surface->h != height) {
        Log::Warning("Picture changed while it was read: " + path);
        SDL_FreeSurface(picture.surface);
        return;
    } else if (owner_ && owner_->BlitsPictures()) {
        pixels_ = std::exchange(picture.surface, nullptr); // drawn from as it is
    } else if (owner_) {
        texture_ = owner_->Upload(picture.surface, path);
    }
    SDL_FreeSurface(picture.surface);
    opaque = picture.opaque;
    rows = std::move(picture.rows);
}

void SdlTexture::DropDecoding() {
    if (!decoding_.valid()) return;
    DecodedPicture picture = decoding_.get(); // the worker may still be writing into it
    if (picture.surface) SDL_FreeSurface(picture.surface);
    if (picture.intoTexture && texture_) SDL_UnlockTexture(texture_);
}

void SdlTexture::Release() {
    DropDecoding();
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    SDL_FreeSurface(pixels_);
    pixels_ = nullptr;
    owner_ = nullptr;
}

} // namespace pictavo
