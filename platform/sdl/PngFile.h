#pragma once
// PNG pictures decoded from a file's bytes and written from SDL surfaces, with SDL2_image.
#include <SDL2/SDL.h>

#include <string>
#include <string_view>

namespace pictavo {

// The picture in `bytes` (a PNG file's content) as an RGBA32 surface (bytes in the order R G B A)
// that the caller frees, or null with the reason in *error.
SDL_Surface* DecodePng(std::string_view bytes, std::string* error);

// Writes a surface as a PNG; false with the reason in *error.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string* error);

} // namespace pictavo
