#include "platform/sdl/PngFile.h"

#include "engine/PngSize.h"

#include <SDL2/SDL_image.h>

namespace pictavo {

SDL_Surface* DecodePng(std::string_view bytes, std::string* error) {
    int w = 0, h = 0;
    if (!PngSize(bytes, &w, &h, error)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    // Palette, grey, 16-bit and RGB pictures alike come out as 8-bit RGBA, converted here on the
    // worker rather than at the upload on the render thread.
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba) *error = SDL_GetError();
    SDL_FreeSurface(decoded);
    return rgba;
}

bool SavePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    if (IMG_SavePNG(surface, path.c_str()) == 0) return true;
    *error = std::string("cannot write: ") + SDL_GetError();
    return false;
}

} // namespace pictavo
