#pragma once
// A picture uploaded to an SDL renderer. The renderer that made it frees it, at the latest when the
// renderer itself goes (a cached texture may outlive the renderer: it is then empty).
#include "engine/Renderer.h"

#include <SDL2/SDL.h>

#include <future>
#include <string>

namespace pictavo {

class SdlRenderer;

// A picture is decoded on a worker thread while the screen is still being built; it is uploaded on
// the render thread when it is first needed.
struct DecodedPicture {
    SDL_Surface* surface = nullptr; // null when the file turned out unreadable
    std::string error;
};

class SdlTexture : public Texture {
public:
    // A picture of the given size whose pixels are still being decoded, uploaded when first needed.
    SdlTexture(SdlRenderer* owner, int width, int height, std::future<DecodedPicture> decoding);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // Waits for the decoding, if any, and uploads it: null when there is nothing to draw.
    SDL_Texture* handle() const;
    const SdlRenderer* owner() const { return owner_; }

private:
    friend class SdlRenderer;
    void Release(); // the renderer is going: free now, forget it
    void FinishDecoding() const;
    void DropDecoding();

    SdlRenderer* owner_;
    mutable SDL_Texture* texture_ = nullptr;
    mutable std::future<DecodedPicture> decoding_;
};

} // namespace pictavo
