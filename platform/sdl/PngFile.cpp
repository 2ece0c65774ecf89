#include "platform/sdl/PngFile.h"

#include "engine/PngSize.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace pictavo {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by calling this and jumping back to the setjmp of the call in progress.
void OnPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message;
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {} // recoverable: a bad text chunk, a wrong gamma

// The surface the rows go to: the caller's (which must be the picture's size), or a new one.
SDL_Surface* NewSurface(png_structp png, png_uint_32 w, png_uint_32 h, Uint32 format, SDL_Surface* into) {
    if (w == 0 || h == 0 || w > 16384 || h > 16384) png_error(png, "unsupported picture size");
    if (into) {
        if (png_uint_32(into->w) != w || png_uint_32(into->h) != h) png_error(png, "the picture changed while it was read");
        return into;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(w), int(h), 32, format);
    if (!surface) png_error(png, "out of memory");
    return surface;
}

// A palette picture (all of the game's interface art) is read as one index per pixel and coloured
// through a table here: libpng's own palette expansion costs about twenty times as much per pixel,
// which the first screen's logo alone made a few milliseconds of start-up. `indices` is the caller's
// so that a longjmp out of libpng cannot leak it.
void ReadPaletteRows(png_structp png, png_infop info, Uint32 format, SDL_Surface* into, SDL_Surface** out,
                     std::vector<png_byte>& indices) {
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    *out = NewSurface(png, w, h, format, into);
    Uint32 colours[256] = {}; // entries past the palette read as transparent black
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &palette, &count);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alpha, &alphaCount, nullptr);
    for (int i = 0; i < std::min(count, 256); ++i)
        colours[i] = SDL_MapRGBA((*out)->format, palette[i].red, palette[i].green, palette[i].blue, i < alphaCount ? alpha[i] : 0xFF);
    auto colour = [&](png_uint_32 y, const png_byte* from) {
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>((*out)->pixels) + y * (*out)->pitch);
        for (png_uint_32 x = 0; x < w; ++x) to[x] = colours[from[x]];
    };
    if (passes == 1) { // one row of indices at a time
        indices.resize(w);
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(png, indices.data(), nullptr);
            colour(y, indices.data());
        }
        return;
    }
    indices.resize(size_t(w) * h); // interlaced: every pass adds pixels to the whole picture
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, indices.data() + size_t(y) * w, nullptr);
    for (png_uint_32 y = 0; y < h; ++y) colour(y, indices.data() + size_t(y) * w);
}

// Whatever else the file holds (grey, RGB, 16-bit, with or without transparency), libpng hands
// back 8-bit RGBA (or BGRA) rows.
void ReadOtherRows(png_structp png, png_infop info, Uint32 format, SDL_Surface* into, SDL_Surface** out) {
    if (format == SDL_PIXELFORMAT_BGRA32) png_set_bgr(png);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    *out = NewSurface(png, w, h, format, into);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y)
            png_read_row(png, static_cast<png_bytep>((*out)->pixels) + y * (*out)->pitch, nullptr);
}

// Only trivially destructible locals live across the setjmp, as longjmp needs.
bool ReadRows(png_structp png, png_infop info, std::FILE* file, Uint32 format, SDL_Surface* into, SDL_Surface** out,
              bool* hadAlpha, std::vector<png_byte>& indices) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    // Every chunk's CRC is still checked; the second checksum zlib keeps over the same bytes is not.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const png_byte type = png_get_color_type(png, info);
    *hadAlpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (type == PNG_COLOR_TYPE_PALETTE) ReadPaletteRows(png, info, format, into, out, indices);
    else ReadOtherRows(png, info, format, into, out);
    png_read_end(png, nullptr);
    return true;
}

bool AllOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 0xFF) return false;
    }
    return true;
}

bool WriteRows(png_structp png, png_infop info, std::FILE* file, SDL_Surface* rgba) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(rgba->w), png_uint_32(rgba->h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < rgba->h; ++y) png_write_row(png, static_cast<png_const_bytep>(rgba->pixels) + y * rgba->pitch);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

namespace {
SDL_Surface* Load(const std::string& path, bool* opaque, std::string* error, Uint32 format, SDL_Surface* into) {
    if (format != SDL_PIXELFORMAT_BGRA32) format = SDL_PIXELFORMAT_RGBA32;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        *error = std::string("cannot open: ") + std::strerror(errno);
        return nullptr;
    }
    unsigned char signature[8] = {};
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        *error = "not a PNG file";
        return nullptr;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        *error = "out of memory";
        return nullptr;
    }
    png_set_sig_bytes(png, 8);
    SDL_Surface* surface = nullptr;
    bool hadAlpha = true;
    std::vector<png_byte> indices;
    const bool ok = ReadRows(png, info, file.get(), format, into, &surface, &hadAlpha, indices);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        if (surface && surface != into) SDL_FreeSurface(surface);
        return nullptr;
    }
    // A picture without transparency needs no look at its pixels; one with it is read until its
    // first see-through pixel (most pictures have rounded corners, so that is on the first row).
    *opaque = !hadAlpha || AllOpaque(surface);
    return surface;
}
} // namespace

SDL_Surface* LoadPng(const std::string& path, bool* opaque, std::string* error, Uint32 format) {
    return Load(path, opaque, error, format, nullptr);
}

bool LoadPngInto(const std::string& path, SDL_Surface* into, bool* opaque, std::string* error) {
    const Uint32 format = into->format->format == SDL_PIXELFORMAT_BGRA32 ? Uint32(SDL_PIXELFORMAT_BGRA32) : Uint32(SDL_PIXELFORMAT_RGBA32);
    if (into->format->format != format) {
        *error = "pictures are read as RGBA32 or BGRA32 only";
        return false;
    }
    return Load(path, opaque, error, format, into) != nullptr;
}

bool ReadPngSizeToLoad(const std::string& path, int* width, int* height, std::string* error) {
    if (!ReadPngSize(path, width, height, error)) return false;
    if (*width <= 0 || *height <= 0 || *width > 16384 || *height > 16384) {
        *error = "unsupported picture size";
        return false;
    }
    return true;
}

bool SavePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        *error = SDL_GetError();
        return false;
    }
    File file(std::fopen(path.c_str(), "wb"));
    png_structp png = file ? png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning) : nullptr;
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (!file) *error = std::string("cannot create: ") + std::strerror(errno);
    else if (!info) *error = "out of memory";
    else ok = WriteRows(png, info, file.get(), rgba);
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    SDL_FreeSurface(rgba);
    if (ok && std::fclose(file.release()) != 0) {
        *error = std::string("cannot write: ") + std::strerror(errno);
        ok = false;
    }
    return ok;
}

} // namespace pictavo
