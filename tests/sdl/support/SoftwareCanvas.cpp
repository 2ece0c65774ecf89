#include "sdl/support/SoftwareCanvas.h"

#include "engine/Files.h"
#include "sdl/support/GoldenImage.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <unistd.h>

namespace pictavo::testing {

FontFiles TestFonts() {
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    return {noto + "NotoSans-Regular.ttf", noto + "NotoSans-Bold.ttf", noto + "NotoColorEmoji.ttf"};
}

SoftwareCanvas::SoftwareCanvas(int width, int height, Color background, Uint32 format) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    renderer_ = std::make_unique<SdlRenderer>(sdl_);
    renderer_->SetFonts(TestFonts(), "/nonexistent");
    Clear(background);
}

SoftwareCanvas::~SoftwareCanvas() {
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
}

void SoftwareCanvas::Clear(Color color) { renderer_->BeginFrame(color, color); }

SDL_Color SoftwareCanvas::At(int x, int y) const {
    SDL_RenderFlush(sdl_);
    return PixelAt(surface_, x, y);
}

std::string SoftwareCanvas::WritePicture(const std::string& name, int w, int h, const std::function<SDL_Color(int, int)>& pixel) {
    const auto dir = std::filesystem::temp_directory_path() / ("pictavo-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const SDL_Color c = pixel(x, y);
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4) = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    const std::string path = (dir / (name + ".png")).string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

} // namespace pictavo::testing
