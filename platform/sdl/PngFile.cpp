#include "platform/sdl/PngFile.h"

#include "engine/PngSize.h"
#include "platform/sdl/PngLibrary.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace pictavo {
namespace {

// The library, once LoadPng or SavePng has found it open (PngLibrary).
const PngLibrary& Png() { return *PngLibrary::Get(); }

// png_jmpbuf, through the library opened at run time.
std::jmp_buf& Jmpbuf(png_structp png) { return *Png().set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)); }

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by calling this and jumping back to the setjmp of the call in progress.
void OnPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(Png().get_error_ptr(png));
    if (error) *error = message;
    Png().longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {} // recoverable: a bad text chunk, a wrong gamma

// The surface the rows go to: the caller's (which must be the picture's size), or a new one.
SDL_Surface* NewSurface(png_structp png, png_uint_32 w, png_uint_32 h, Uint32 format, SDL_Surface* into) {
    if (w == 0 || h == 0 || w > 16384 || h > 16384) Png().error(png, "unsupported picture size");
    if (into) {
        if (png_uint_32(into->w) != w || png_uint_32(into->h) != h) Png().error(png, "the picture changed while it was read");
        return into;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(w), int(h), 32, format);
    if (!surface) Png().error(png, "out of memory");
    return surface;
}

// A palette picture (all of the game's interface art) is read as one index per pixel and coloured
// through a table here: libpng's own palette expansion costs about twenty times as much per pixel,
// which the first screen's logo alone made a few milliseconds of start-up. `indices` is the caller's
// so that a longjmp out of libpng cannot leak it.
void ReadPaletteRows(png_structp png, png_infop info, Uint32 format, SDL_Surface* into, SDL_Surface** out,
                     std::vector<png_byte>& indices) {
    if (Png().get_bit_depth(png, info) < 8) Png().set_packing(png);
    const int passes = Png().set_interlace_handling(png);
    Png().read_update_info(png, info);
    const png_uint_32 w = Png().get_image_width(png, info), h = Png().get_image_height(png, info);
    *out = NewSurface(png, w, h, format, into);
    Uint32 colours[256] = {}; // entries past the palette read as transparent black
    png_colorp palette = nullptr;
    int count = 0;
    Png().get_PLTE(png, info, &palette, &count);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (Png().get_valid(png, info, PNG_INFO_tRNS)) Png().get_tRNS(png, info, &alpha, &alphaCount, nullptr);
    for (int i = 0; i < std::min(count, 256); ++i)
        colours[i] = SDL_MapRGBA((*out)->format, palette[i].red, palette[i].green, palette[i].blue, i < alphaCount ? alpha[i] : 0xFF);
    auto colour = [&](png_uint_32 y, const png_byte* from) {
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>((*out)->pixels) + y * (*out)->pitch);
        for (png_uint_32 x = 0; x < w; ++x) to[x] = colours[from[x]];
    };
    if (passes == 1) { // one row of indices at a time
        indices.resize(w);
        for (png_uint_32 y = 0; y < h; ++y) {
            Png().read_row(png, indices.data(), nullptr);
            colour(y, indices.data());
        }
        return;
    }
    indices.resize(size_t(w) * h); // interlaced: every pass adds pixels to the whole picture
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y) Png().read_row(png, indices.data() + size_t(y) * w, nullptr);
    for (png_uint_32 y = 0; y < h; ++y) colour(y, indices.data() + size_t(y) * w);
}

// Whatever else the file holds (grey, RGB, 16-bit, with or without transparency), libpng hands
// back 8-bit RGBA (or BGRA) rows.
void ReadOtherRows(png_structp png, png_infop info, Uint32 format, SDL_Surface* into, SDL_Surface** out) {
    if (format == SDL_PIXELFORMAT_BGRA32) Png().set_bgr(png);
    Png().set_expand(png);
    Png().set_strip_16(png);
    Png().set_gray_to_rgb(png);
    Png().set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = Png().set_interlace_handling(png);
    Png().read_update_info(png, info);
    const png_uint_32 w = Png().get_image_width(png, info), h = Png().get_image_height(png, info);
    *out = NewSurface(png, w, h, format, into);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y)
            Png().read_row(png, static_cast<png_bytep>((*out)->pixels) + y * (*out)->pitch, nullptr);
}

// Only trivially destructible locals live across the setjmp, as longjmp needs.
bool ReadRows(png_structp png, png_infop info, std::FILE* file, Uint32 format, SDL_Surface* into, SDL_Surface** out,
              bool* hadAlpha, std::vector<png_byte>& indices) {
    if (setjmp(Jmpbuf(png))) return false;
    Png().init_io(png, file);
    // Every chunk's CRC is still checked; the second checksum zlib keeps over the same bytes is not.
    Png().set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    Png().read_info(png, info);
    const png_byte type = Png().get_color_type(png, info);
    *hadAlpha = (type & PNG_COLOR_MASK_ALPHA) || Png().get_valid(png, info, PNG_INFO_tRNS);
    if (type == PNG_COLOR_TYPE_PALETTE) ReadPaletteRows(png, info, format, into, out, indices);
    else ReadOtherRows(png, info, format, into, out);
    Png().read_end(png, nullptr);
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
    if (setjmp(Jmpbuf(png))) return false;
    Png().init_io(png, file);
    Png().set_IHDR(png, info, png_uint_32(rgba->w), png_uint_32(rgba->h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    Png().write_info(png, info);
    for (int y = 0; y < rgba->h; ++y) Png().write_row(png, static_cast<png_const_bytep>(rgba->pixels) + y * rgba->pitch);
    Png().write_end(png, nullptr);
    return true;
}

} // namespace

namespace {
SDL_Surface* Load(const std::string& path, bool* opaque, std::string* error, Uint32 format, SDL_Surface* into) {
    if (!PngLibrary::Get()) {
        *error = "the picture library is missing";
        return nullptr;
    }
    if (format != SDL_PIXELFORMAT_BGRA32) format = SDL_PIXELFORMAT_RGBA32;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        *error = std::string("cannot open: ") + std::strerror(errno);
        return nullptr;
    }
    unsigned char signature[8] = {};
    if (std::fread(signature, 1, 8, file.get()) != 8 || Png().sig_cmp(signature, 0, 8) != 0) {
        *error = "not a PNG file";
        return nullptr;
    }
    png_structp png = Png().create_read_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning);
    png_infop info = png ? Png().create_info_struct(png) : nullptr;
    if (!info) {
        Png().destroy_read_struct(&png, nullptr, nullptr);
        *error = "out of memory";
        return nullptr;
    }
    Png().set_sig_bytes(png, 8);
    SDL_Surface* surface = nullptr;
    bool hadAlpha = true;
    std::vector<png_byte> indices;
    const bool ok = ReadRows(png, info, file.get(), format, into, &surface, &hadAlpha, indices);
    Png().destroy_read_struct(&png, &info, nullptr);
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
    if (!PngLibrary::Get()) {
        *error = "the picture library is missing";
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        *error = SDL_GetError();
        return false;
    }
    File file(std::fopen(path.c_str(), "wb"));
    png_structp png = file ? Png().create_write_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning) : nullptr;
    png_infop info = png ? Png().create_info_struct(png) : nullptr;
    bool ok = false;
    if (!file) *error = std::string("cannot create: ") + std::strerror(errno);
    else if (!info) *error = "out of memory";
    else ok = WriteRows(png, info, file.get(), rgba);
    if (png) Png().destroy_write_struct(&png, info ? &info : nullptr);
    SDL_FreeSurface(rgba);
    if (ok && std::fclose(file.release()) != 0) {
        *error = std::string("cannot write: ") + std::strerror(errno);
        ok = false;
    }
    return ok;
}

} // namespace pictavo
