#include "platform/sdl/SdlTexture.h"

#include "platform/sdl/SdlRenderer.h"

namespace pictavo {

SdlTexture::SdlTexture(SdlRenderer* owner, SDL_Texture* texture) : owner_(owner), texture_(texture) {
    if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &width, &height);
    if (owner_) owner_->Adopt(this);
}

SdlTexture::~SdlTexture() {
    if (owner_) owner_->Forget(this);
    if (texture_) SDL_DestroyTexture(texture_);
}

void SdlTexture::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
}

} // namespace pictavo
