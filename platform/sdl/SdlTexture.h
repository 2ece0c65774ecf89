#pragma once
// A picture uploaded to an SDL renderer. The renderer that made it frees it, at the latest when the
// renderer itself goes (a cached texture may outlive the renderer: it is then empty).
#include "engine/Renderer.h"

#include <SDL2/SDL.h>

namespace pictavo {

class SdlRenderer;

class SdlTexture : public Texture {
public:
    SdlTexture(SdlRenderer* owner, SDL_Texture* texture);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    SDL_Texture* handle() const { return texture_; }
    const SdlRenderer* owner() const { return owner_; }

    // Every pixel fully opaque: drawn without transparency it is a plain copy, not a blend (the
    // software renderer blends a stretched picture about five times slower than it copies one).
    bool opaque = false;

private:
    friend class SdlRenderer;
    void Release(); // the renderer is going: free now, forget it

    SdlRenderer* owner_;
    SDL_Texture* texture_;
};

} // namespace pictavo
