#pragma once
// A picture uploaded to an SDL renderer. The renderer that made it frees it, at the latest when the
// renderer itself goes (a cached texture may outlive the renderer: it is then empty).
#include "engine/Renderer.h"
#include "platform/sdl/PictureRows.h"

#include <SDL2/SDL.h>

#include <future>
#include <string>
#include <vector>

namespace pictavo {

class SdlRenderer;

// A picture is decoded on a worker thread while the screen is still being built; it is uploaded on
// the render thread when it is first needed.
struct DecodedPicture {
    SDL_Surface* surface = nullptr; // null when the file turned out unreadable
    bool intoTexture = false;       // `surface` only points at the texture's own pixels
    bool opaque = false;
    std::vector<RowRun> rows;
    std::string error;
};

class SdlTexture : public Texture {
public:
    SdlTexture(SdlRenderer* owner, SDL_Texture* texture);
    // A picture of the given size whose pixels are still being decoded: into `texture` (locked until
    // then) when there is one, else into a surface of their own, uploaded when first needed.
    SdlTexture(SdlRenderer* owner, int width, int height, std::future<DecodedPicture> decoding, SDL_Texture* texture = nullptr);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // Waits for the decoding, if any, and uploads it: null when there is nothing to draw, or when the
    // picture is kept as a surface instead (pixels()).
    SDL_Texture* handle() const;
    // For a renderer that blits pictures straight into its frame (SdlRenderer::BlitsPictures): the
    // decoded pixels, once the decoding is done; null when there is nothing to draw.
    SDL_Surface* pixels() const;
    // Its decoding is over (or there was none): handle() and pixels() return without waiting.
    bool Decoded() const;
    const SdlRenderer* owner() const { return owner_; }

    // Every pixel fully opaque: drawn without transparency it is a plain copy, not a blend (the
    // software renderer blends a stretched picture about five times slower than it copies one).
    // Known once handle() or pixels() has returned.
    mutable bool opaque = false;
    // Each row's run of one colour through its middle (PictureRows), known once handle() or pixels()
    // has returned.
    mutable std::vector<RowRun> rows;

private:
    friend class SdlRenderer;
    void Release(); // the renderer is going: free now, forget it
    void FinishDecoding() const;
    void DropDecoding();

    SdlRenderer* owner_;
    mutable SDL_Texture* texture_;
    mutable SDL_Surface* pixels_ = nullptr;
    mutable std::future<DecodedPicture> decoding_;
};

} // namespace pictavo
