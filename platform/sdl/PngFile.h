#pragma once
// PNG pictures read into and written from SDL surfaces with libpng. Every picture the game ships is
// a PNG; reading them here rather than through SDL2_image keeps that library's other decoders (TIFF,
// WebP, JPEG and what they pull in) from being loaded at every start.
#include <SDL2/SDL.h>

#include <string>

namespace pictavo {

// The picture as a surface of `format` (the caller frees it), or null with the reason in *error.
// `format` is RGBA32 or BGRA32 (bytes in that order; any other reads as RGBA32): the renderer asks
// for the order its screen has, so drawing needs no swapping of channels. *opaque tells whether
// every pixel is fully opaque.
SDL_Surface* LoadPng(const std::string& path, bool* opaque, std::string* error, Uint32 format = SDL_PIXELFORMAT_RGBA32);

// The picture read into `into`, which must be its size and RGBA32 or BGRA32 (a software texture's
// own pixels, so that nothing is copied); false with the reason in *error, `into` then undefined.
bool LoadPngInto(const std::string& path, SDL_Surface* into, bool* opaque, std::string* error);

// The picture's size from its header (engine/PngSize), false with the reason in *error also when it
// is one LoadPng refuses (none, or wider or taller than 16384).
bool ReadPngSizeToLoad(const std::string& path, int* width, int* height, std::string* error);

// Writes a surface as an 8-bit RGBA PNG; false with the reason in *error.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string* error);

} // namespace pictavo
