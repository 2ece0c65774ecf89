#pragma once
// A picture to draw into with the SDL software renderer: no window, no video driver, the same pixels
// on every run. Text uses the Noto fonts (the system copies, which the bundled ones are made from).
#include "engine/AppOptions.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace pictavo::testing {

// The Noto Sans and Noto Color Emoji files the drawing tests use.
FontFiles TestFonts();

class SoftwareCanvas {
public:
    // `format` is the pixel format drawn into (RGBA32 here, as the golden images are; ARGB8888 is the
    // order of an X11 window and of the game's off-screen frame).
    SoftwareCanvas(int width, int height, Color background = Color::White(), Uint32 format = SDL_PIXELFORMAT_RGBA32);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Surface* surface() const {
        SDL_RenderFlush(sdl_);
        return surface_;
    }
    SDL_Color At(int x, int y) const;
    // Writes a small PNG for texture tests and returns its path.
    static std::string WritePicture(const std::string& name, int w, int h, const std::function<SDL_Color(int, int)>& pixel);
    void Clear(Color color);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace pictavo::testing
