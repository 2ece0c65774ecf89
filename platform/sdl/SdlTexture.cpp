#include "platform/sdl/SdlTexture.h"

#include "engine/Log.h"
#include "platform/sdl/SdlRenderer.h"

#include <utility>

namespace pictavo {

SdlTexture::SdlTexture(SdlRenderer* owner, int w, int h, std::future<DecodedPicture> decoding)
    : owner_(owner), decoding_(std::move(decoding)) {
    width = w;
    height = h;
    if (owner_) owner_->Adopt(this);
}

SdlTexture::~SdlTexture() {
    DropDecoding();
    if (owner_) owner_->Forget(this);
    if (texture_) SDL_DestroyTexture(texture_);
}

SDL_Texture* SdlTexture::handle() const {
    if (decoding_.valid()) FinishDecoding();
    return texture_;
}

void SdlTexture::FinishDecoding() const {
    DecodedPicture picture = decoding_.get();
    if (!picture.surface) {
        Log::Warning("Picture missing or unreadable: " + path + " (" + picture.error + ")");
        return;
    }
    if (picture.surface->w != width || picture.surface->h != height) Log::Warning("Picture changed while it was read: " + path);
    else if (owner_) texture_ = owner_->Upload(picture.surface, path);
    SDL_FreeSurface(picture.surface);
}

void SdlTexture::DropDecoding() {
    if (decoding_.valid()) SDL_FreeSurface(decoding_.get().surface); // the worker may still be making it
}

void SdlTexture::Release() {
    DropDecoding();
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
}

} // namespace pictavo
