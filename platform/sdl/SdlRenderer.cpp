#include "platform/sdl/SdlRenderer.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/NineSlice.h"
#include "engine/PngSize.h"
#include "engine/Resources.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlTexture.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace pictavo {
namespace {
constexpr size_t kMaxRuns = 1024;
// The text of a few screens: every level's title, answer and counters are new text, and a long
// session would otherwise keep each one drawn.
constexpr size_t kMaxRunBytes = 4u << 20;
constexpr size_t kMaxWidths = 4096;

SDL_Rect Snap(const Rect& r) {
    // Edges rounded to whole pixels, so neighbouring rectangles meet without gaps or overlaps.
    const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    // The far edge is rounded from the sum, not the width on its own. With x 0.4 and width 10.4
    // the edges are 0 and lround(10.8) = 11, and a neighbour starting at 10.8 also starts at 11.
    const int x1 = int(std::lround(r.x + r.width)), y1 = int(std::lround(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rectangles that do not meet give a width or height of 0, never a negative one, so callers test w
// and h and ignore the position.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : workers_(std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1), // one less than the cores, 1 to 4
      renderer_(renderer),
      runs_(kMaxRuns, kMaxRunBytes,
            [](const std::string&, Run& r) { SDL_DestroyTexture(r.texture); }),
      widths_(kMaxWidths, kMaxWidths),
      splits_(kMaxWidths, kMaxWidths) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ttfStarted_ = TTF_Init() == 0; // counted: each renderer starts and ends its own use
    if (!ttfStarted_) Log::Error(std::string("No text: SDL2_ttf could not start: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG); // here, not by the first of the workers decoding pictures at once
    // The bundled fonts until told otherwise, opened when first needed.
    files_ = BundledFonts(Resources::AssetsPath());
    assetsDir_ = Resources::AssetsPath();
    fontFiles_[Regular].path = files_.regular;
    fontFiles_[Bold].path = files_.bold;
    fontFiles_[Emoji].path = files_.emoji;
}

SdlRenderer::~SdlRenderer() {
    runs_.Clear();
    CloseFonts();
    if (ttfStarted_) TTF_Quit();
    for (SdlTexture* t : std::set<SdlTexture*>(textures_)) t->Release();
    textures_.clear();
}

TexturePtr SdlRenderer::LoadTexture(const std::string& fullPath) {
    // Read through the package reader (inside the installed package on a phone); the size is known
    // from the header at once, the pixels are decoded by a worker while the screen is built, and
    // uploaded when first drawn.
    std::optional<std::string> bytes = Files::ReadPackageFile(fullPath);
    int w = 0, h = 0;
    std::string error = "cannot be read";
    if (!bytes || !PngSize(*bytes, &w, &h, &error)) {
        Log::Warning("Picture missing or unreadable: " + fullPath + " (" + error + ")");
        return nullptr;
    }
    auto decoding = workers_.Submit([bytes = std::move(*bytes)] {
        DecodedPicture picture;
        picture.surface = DecodePng(bytes, &picture.error);
        return picture;
    });
    auto result = std::make_shared<SdlTexture>(this, w, h, std::move(decoding));
    result->path = fullPath;
    return result;
}

// The surface stays the caller's to free, whether or not the upload succeeds. Failure is logged
// and returned as null.
SDL_Texture* SdlRenderer::Upload(SDL_Surface* surface, const std::string& path) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        Log::Warning("Could not upload the picture " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void SdlRenderer::DrawTexture(const Texture& texture, const Rect& dst, Color tint, const SliceBorder* slice, float sliceScale) {
    if (ClippedAway() || tint.a <= 0) return;
    const auto* t = dynamic_cast<const SdlTexture*>(&texture);
    if (!t || t->owner() != this) {
        if (!foreignTextureLogged_) {
            foreignTextureLogged_ = true;
            Log::Warning("A picture from another renderer was skipped: " + texture.path);
        }
        return;
    }
    const SDL_Rect out = Snap(dst);
    if (out.w <= 0 || out.h <= 0) return;
    // A picture still being decoded is waited for here: the worker started on it when it was loaded.
    SDL_Texture* h = t->handle();
    if (!h) return; // it did not read: said when it was found out
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(h, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(h, c.a);
    if (!slice || !slice->Any()) {
        SDL_RenderCopy(renderer_, h, nullptr, &out);
        return;
    }
    DrawNineSlice(h, t->width, t->height, out, *slice, sliceScale);
}

void SdlRenderer::Forget(SdlTexture* texture) { textures_.erase(texture); }

void SdlRenderer::DrawNineSlice(SDL_Texture* texture, int tw, int th, const SDL_Rect& out, const SliceBorder& slice, float sliceScale) {
    const Rect place{float(out.x), float(out.y), float(out.w), float(out.h)};
    ForEachSlicePiece(float(tw), float(th), place, slice, sliceScale, [&](const Rect& s, const Rect& d) {
        const SDL_Rect src{int(s.x), int(s.y), int(s.width), int(s.height)};
        const SDL_Rect dst{int(d.x), int(d.y), int(d.width), int(d.height)};
        SDL_RenderCopy(renderer_, texture, &src, &dst);
    });
}

void SdlRenderer::FillBlended(const SDL_Rect& r, SDL_Color colour) {
    if (colour.a == 0) return;
    // The mode is set for every fill because BeginFrame and earlier fills leave their own behind.
    SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::FillRect(const Rect& dst, Color color) {
    if (ClippedAway() || color.a <= 0) return;
    const SDL_Rect r = Snap(dst);
    if (r.w <= 0 || r.h <= 0) return;
    FillBlended(r, ToSdl(color)); // opaque fills need no blending (much cheaper on the software renderer)
}

void SdlRenderer::PushClip(const Rect& clip) {
    SDL_Rect r = Snap(clip);
    // Each entry is already cut by the one below it, so a nested clip can only shrink and the top
    // entry alone is the whole clip. Popping it restores the outer one as it was.
    if (!clips_.empty()) r = Intersect(clips_.back(), r);
    clips_.push_back(r);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (clips_.empty()) {
        if (!clipUnderflowLogged_) {
            clipUnderflowLogged_ = true;
            Log::Warning("PopClip without a matching PushClip was ignored");
        }
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    // SDL treats an empty clip rectangle as "no clipping": an empty clip draws nothing at all instead.
    clipEmpty_ = !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
    // With an empty clip SDL's own clipping is off, so nothing but the ClippedAway() test at the
    // start of the draw methods keeps them from painting everywhere.
    if (clips_.empty() || clipEmpty_) SDL_RenderSetClipRect(renderer_, nullptr);
    else SDL_RenderSetClipRect(renderer_, &clips_.back());
}

// Gives 0 by 0 if SDL cannot tell the size. GradientBands then makes no bands and ReadPixels
// returns null.
Vector2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

void SdlRenderer::BeginFrame(Color top, Color bottom) {
    textRunsDrawn_ = 0;
    clips_.clear();
    ApplyClip();
    const SDL_Color t = ToSdl(top), b = ToSdl(bottom);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, t.r, t.g, t.b, 255);
    if (t.r == b.r && t.g == b.g && t.b == b.b) {
        SDL_RenderClear(renderer_);
        return;
    }
    for (const Band& band : GradientBands(t, b)) {
        SDL_SetRenderDrawColor(renderer_, band.colour.r, band.colour.g, band.colour.b, 255);
        SDL_RenderFillRect(renderer_, &band.rows);
    }
}

const std::vector<SdlRenderer::Band>& SdlRenderer::GradientBands(SDL_Color t, SDL_Color b) {
    // The gradient as bands of rows of one colour (a few dozen fills): far cheaper than a picture
    // stretched over the screen on the software renderer, and as cheap on a GPU. Worked out again
    // only when the output size or the colours change.
    const Vector2 size = OutputSize();
    const int w = int(size.x), h = int(size.y);
    // Six channels of 8 bits are packed into one 48-bit key, so a single comparison covers both
    // colours. Alpha is left out because the background is painted opaque.
    const uint64_t colours = uint64_t(t.r) << 40 | uint64_t(t.g) << 32 | uint64_t(t.b) << 24 | uint64_t(b.r) << 16 | uint64_t(b.g) << 8 | b.b;
    if (w == bandsW_ && h == bandsH_ && colours == bandsColours_) return bands_;
    bands_.clear();
    bandsW_ = w;
    bandsH_ = h;
    bandsColours_ = colours;
    auto rowColour = [&](int y) {
        // The last row reaches the bottom colour exactly, and a height of 1 avoids dividing by
        // zero. Red going from 0 to 2 over 5 rows gives 0, 0.5, 1, 1.5, 2, rounded to 0, 1, 1, 2,
        // 2: three bands.
        const float f = h > 1 ? float(y) / float(h - 1) : 0;
        return SDL_Color{Uint8(std::lround(t.r + (b.r - t.r) * f)), Uint8(std::lround(t.g + (b.g - t.g) * f)),
                         Uint8(std::lround(t.b + (b.b - t.b) * f)), 255};
    };
    for (int y = 0; y < h;) {
        const SDL_Color c = rowColour(y);
        int end = y + 1;
        for (SDL_Color n; end < h && (n = rowColour(end)).r == c.r && n.g == c.g && n.b == c.b;) ++end;
        // Each band starts where the one before ended, so together they cover every row once and
        // no clear is needed first.
        bands_.push_back({SDL_Rect{0, y, w, end - y}, c});
        y = end;
    }
    return bands_;
}

SDL_Surface* SdlRenderer::ReadPixels() {
    const Vector2 size = OutputSize();
    if (size.x < 1 || size.y < 1) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        Log::Warning(std::string("Could not read the frame back: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

} // namespace pictavo
