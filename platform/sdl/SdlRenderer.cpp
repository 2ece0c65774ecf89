#include "platform/sdl/SdlRenderer.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlTexture.h"


#include <algorithm>
#include <cmath>

namespace pictavo {
namespace {
constexpr size_t kMaxFonts = 32;
constexpr size_t kMaxRuns = 1024;
constexpr size_t kMaxRunBytes = 48u << 20;
constexpr size_t kMaxWidths = 4096;
constexpr int kMaxTextPx = 1024;

const char* KindName(int kind) { return kind == 0 ? "regular" : kind == 1 ? "bold" : "emoji"; }

SDL_Rect Snap(const Rect& r) {
    // Edges rounded to whole pixels, so neighbouring rectangles meet without gaps or overlaps.
    const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    const int x1 = int(std::lround(r.x + r.width)), y1 = int(std::lround(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      fontCache_(kMaxFonts, kMaxFonts, [](const std::string&, TTF_Font*& f) { TTF_CloseFont(f); }),
      runs_(kMaxRuns, kMaxRunBytes, [](const std::string&, Run& r) { SDL_DestroyTexture(r.texture); }),
      widths_(kMaxWidths, kMaxWidths),
      splits_(kMaxWidths, kMaxWidths) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("SDL2_ttf could not start: ") + TTF_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SetFonts({}, Resources::AssetsPath());
}

SdlRenderer::~SdlRenderer() {
    if (background_) SDL_DestroyTexture(background_);
    runs_.Clear();
    fontCache_.Clear();
    for (SdlTexture* t : std::set<SdlTexture*>(textures_)) t->Release();
    textures_.clear();
}

FontFiles SdlRenderer::BundledFonts(const std::string& assetsDir) {
    const std::string dir = Files::Combine(assetsDir, "fonts");
    return {Files::Combine(dir, "NotoSans-Regular.ttf"), Files::Combine(dir, "NotoSans-Bold.ttf"),
            Files::Combine(dir, "PictavoEmoji.ttf")};
}

void SdlRenderer::SetFonts(const FontFiles& files, const std::string& assetsDir) {
    const FontFiles bundled = BundledFonts(assetsDir);
    assetsDir_ = assetsDir;
    emojiSheetTried_ = false;
    emojiSheet_.reset();
    files_ = {files.regular.empty() ? bundled.regular : files.regular, files.bold.empty() ? bundled.bold : files.bold,
              files.emoji.empty() ? bundled.emoji : files.emoji};
    runs_.Clear();
    widths_.Clear();
    splits_.Clear();
    fontCache_.Clear();
    fontFiles_[Regular] = {files_.regular, nullptr, false};
    fontFiles_[Bold] = {files_.bold, nullptr, false};
    fontFiles_[Emoji] = {files_.emoji, nullptr, false};
    fallbackLogged_ = 0;
    missingEmojiLogged_.clear();
}

bool SdlRenderer::LoadFile(int index) {
    FontFile& f = fontFiles_[index];
    if (f.tried) return f.bytes != nullptr;
    f.tried = true;
    auto bytes = Files::ReadPackageFile(f.path);
    if (!bytes || bytes->empty()) {
        Log::Warning(std::string("Font file missing: ") + f.path + " (" + KindName(index) + ")");
        return false;
    }
    // Opening once proves it is a font at all.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
    if (!probe) {
        Log::Warning(std::string("Font file unreadable: ") + f.path + " (" + TTF_GetError() + ")");
        return false;
    }
    TTF_CloseFont(probe);
    f.bytes = std::make_shared<std::string>(std::move(*bytes));
    return true;
}

int SdlRenderer::FileFor(FontKind kind) {
    if (LoadFile(kind)) return kind;
    if (kind == Emoji) {
        if (!(fallbackLogged_ & 4)) {
            fallbackLogged_ |= 4;
            Log::Warning("No emoji font: pictographs are drawn with the UI font");
        }
        return -1;
    }
    const FontKind other = kind == Regular ? Bold : Regular;
    const int bit = kind == Regular ? 1 : 2;
    if (LoadFile(other)) {
        if (!(fallbackLogged_ & bit)) {
            fallbackLogged_ |= bit;
            Log::Warning(std::string("The ") + KindName(kind) + " UI font is missing: using the " + KindName(other) + " one");
        }
        return other;
    }
    if (!(fallbackLogged_ & 8)) {
        fallbackLogged_ |= 8;
        Log::Error("No UI font could be opened (" + files_.regular + ", " + files_.bold + "): text is not drawn");
    }
    return -1;
}

bool SdlRenderer::HasUiFont() { return FileFor(Regular) >= 0; }
bool SdlRenderer::HasEmojiFont() { return FileFor(Emoji) >= 0; }

int SdlRenderer::PixelSize(float sizePx) {
    if (!(sizePx > 0)) return 0;
    return std::clamp(int(std::lround(sizePx)), 1, kMaxTextPx);
}

TTF_Font* SdlRenderer::Font(FontKind kind, int sizePx) {
    const int file = FileFor(kind);
    if (file < 0 || sizePx <= 0) return nullptr;
    const std::string key = std::to_string(file) + ":" + std::to_string(sizePx);
    if (TTF_Font** found = fontCache_.Find(key)) return *found;
    const auto& bytes = fontFiles_[file].bytes;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, sizePx) : nullptr;
    ++fontsOpened_;
    if (!font) {
        Log::Warning(std::string("Could not open ") + fontFiles_[file].path + " at " + std::to_string(sizePx) + " px: " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontKerning(font, 1);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return fontCache_.Put(key, font);
}

bool SdlRenderer::EmojiHas(std::string_view cluster) {
    TTF_Font* emoji = Font(Emoji, kEmojiStrikeSize);
    if (!emoji) return false;
    const std::u32string cps = text::ToU32(cluster);
    if (!cps.empty() && TTF_GlyphIsProvided32(emoji, Uint32(cps.front()))) return true;
    std::string key(cluster);
    if (missingEmojiLogged_.insert(key).second) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", cps.empty() ? 0u : unsigned(cps.front()));
        Log::Warning(std::string("The emoji font has no ") + code + ": drawn with the UI font");
    }
    return false;
}

std::vector<TextRun> SdlRenderer::Runs(FontKind kind, int sizePx, std::string_view utf8) {
    // Cutting a label (ICU's break iterator) costs more than drawing it from the cache: keep the cuts.
    std::string key = std::to_string(kind) + ":" + std::to_string(sizePx) + ":";
    key.append(utf8);
    if (auto* found = splits_.Find(key)) return *found;
    TTF_Font* ui = Font(kind, sizePx);
    auto runs = TextSegmenter::Split(utf8, [ui](char32_t c) { return ui && TTF_GlyphIsProvided32(ui, Uint32(c)); });
    // Pictographs the emoji font lacks are drawn by the UI font, merged with the text around them.
    std::vector<TextRun> out;
    for (auto& run : runs) {
        if (run.emoji && !EmojiHas(run.utf8)) run.emoji = false;
        if (!run.emoji && !out.empty() && !out.back().emoji) out.back().utf8 += run.utf8;
        else out.push_back(std::move(run));
    }
    return splits_.Put(key, std::move(out));
}

const SdlRenderer::Run* SdlRenderer::RenderRun(FontKind kind, int sizePx, const std::string& utf8) {
    if (utf8.empty()) return nullptr;
    const std::string key = std::to_string(kind) + ":" + std::to_string(sizePx) + ":" + utf8;
    if (Run* found = runs_.Find(key)) return found;
    TTF_Font* font = Font(kind, sizePx);
    if (!font) return nullptr;
    // White glyphs: the draw colour comes from the texture's colour mod (emoji keep their colours).
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr; // e.g. only zero-width characters
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning(std::string("Could not upload a text run: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, kind == Emoji ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return &runs_.Put(key, Run{texture, w, h}, size_t(w) * size_t(h) * 4);
}

int SdlRenderer::RunWidth(FontKind kind, int sizePx, const std::string& utf8) {
    const std::string key = std::to_string(kind) + ":" + std::to_string(sizePx) + ":" + utf8;
    if (int* found = widths_.Find(key)) return *found;
    TTF_Font* font = Font(kind, sizePx);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) w = 0;
    return widths_.Put(key, w);
}

float SdlRenderer::MeasureText(FontStyle style, float sizePx, std::string_view utf8) {
    const int px = PixelSize(sizePx);
    if (px == 0 || utf8.empty()) return 0;
    const FontKind kind = style == FontStyle::Bold ? Bold : Regular;
    if (!Font(kind, px)) return float(text::Length(utf8)) * sizePx * 0.55f; // no font: keep layout sane
    const float emojiScale = float(px) / kEmojiStrikeSize;
    float width = 0;
    for (const auto& run : Runs(kind, px, utf8))
        width += run.emoji ? float(RunWidth(Emoji, kEmojiStrikeSize, run.utf8)) * emojiScale : float(RunWidth(kind, px, run.utf8));
    return width;
}

float SdlRenderer::LineHeight(FontStyle style, float sizePx) {
    const int px = PixelSize(sizePx);
    if (px == 0) return 0;
    TTF_Font* font = Font(style == FontStyle::Bold ? Bold : Regular, px);
    return font ? float(TTF_FontHeight(font)) : std::ceil(sizePx * 1.36f);
}

void SdlRenderer::DrawText(FontStyle style, float sizePx, std::string_view utf8, Vector2 at, Color color) {
    const int px = PixelSize(sizePx);
    if (px == 0 || utf8.empty() || ClippedAway() || color.a <= 0) return;
    const FontKind kind = style == FontStyle::Bold ? Bold : Regular;
    TTF_Font* ui = Font(kind, px);
    if (!ui) return;
    const float emojiScale = float(px) / kEmojiStrikeSize;
    TTF_Font* emojiFont = Font(Emoji, kEmojiStrikeSize);
    // Pictographs sit on the text's baseline.
    const float emojiTop = float(TTF_FontAscent(ui)) - (emojiFont ? float(TTF_FontAscent(emojiFont)) * emojiScale : 0);
    float x = std::round(at.x);
    const float y = std::round(at.y);
    const SDL_Color c = ToSdl(color);
    for (const auto& run : Runs(kind, px, utf8)) {
        if (run.emoji) {
            x += DrawEmojiRun(run.utf8, x, y, emojiTop, float(TTF_FontHeight(ui)), emojiScale, c.a);
        } else {
            const Run* r = RenderRun(kind, px, run.utf8);
            if (r) {
                SDL_SetTextureColorMod(r->texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(r->texture, c.a);
                const SDL_Rect dst{int(x), int(y), r->width, r->height};
                SDL_RenderCopy(renderer_, r->texture, nullptr, &dst);
                ++textRunsDrawn_;
            }
            x += float(RunWidth(kind, px, run.utf8));
        }
    }
}

const SdlTexture* SdlRenderer::EmojiSheet() {
    if (!emojiSheetTried_) {
        emojiSheetTried_ = true;
        const std::string dir = Files::Combine(assetsDir_.empty() ? Resources::AssetsPath() : assetsDir_, "emoji");
        if (emojiAtlas_.Load(Files::Combine(dir, "atlas.json"))) emojiSheet_ = LoadTexture(Files::Combine(dir, "atlas.png"));
    }
    return dynamic_cast<const SdlTexture*>(emojiSheet_.get());
}

float SdlRenderer::DrawEmojiRun(const std::string& utf8, float x, float top, float emojiTop, float lineHeight, float scale,
                                Uint8 alpha) {
    const SdlTexture* sheet = EmojiSheet();
    const auto pieces = sheet ? emojiAtlas_.Pieces(utf8) : std::vector<EmojiAtlas::Piece>{{utf8, std::nullopt}};
    const float start = x;
    for (const auto& piece : pieces) {
        const float advance = float(RunWidth(Emoji, kEmojiStrikeSize, piece.text)) * scale;
        if (piece.cell) {
            const Rect r = EmojiAtlas::Place(x, top, advance, lineHeight);
            const SDL_Rect src{piece.cell->x, piece.cell->y, piece.cell->size, piece.cell->size};
            const SDL_FRect dst{r.x, r.y, r.width, r.height};
            SDL_SetTextureColorMod(sheet->handle(), 255, 255, 255);
            SDL_SetTextureAlphaMod(sheet->handle(), alpha);
            SDL_SetTextureBlendMode(sheet->handle(), SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(renderer_, sheet->handle(), &src, &dst);
            ++textRunsDrawn_;
        } else if (const Run* r = RenderRun(Emoji, kEmojiStrikeSize, piece.text)) {
            SDL_SetTextureColorMod(r->texture, 255, 255, 255); // the foreground colour is ignored...
            SDL_SetTextureAlphaMod(r->texture, alpha);         // ...but its alpha applies
            const SDL_FRect dst{x, top + emojiTop, float(r->width) * scale, float(r->height) * scale};
            SDL_RenderCopyF(renderer_, r->texture, nullptr, &dst);
            ++textRunsDrawn_;
        }
        x += advance;
    }
    return x - start;
}

TexturePtr SdlRenderer::LoadTexture(const std::string& fullPath) {
    bool opaque = false;
    std::string error;
    SDL_Surface* surface = LoadPng(fullPath, &opaque, &error);
    if (!surface) {
        Log::Warning("Picture missing or unreadable: " + fullPath + " (" + error + ")");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning("Could not upload the picture " + fullPath + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto result = std::make_shared<SdlTexture>(this, texture);
    result->path = fullPath;
    result->opaque = opaque;
    return result;
}

void SdlRenderer::DrawTexture(const Texture& texture, const Rect& dst, Color tint, const SliceBorder* slice, float sliceScale) {
    if (ClippedAway() || tint.a <= 0) return;
    const auto* t = dynamic_cast<const SdlTexture*>(&texture);
    if (!t || t->owner() != this || !t->handle()) {
        if (!foreignTextureLogged_) {
            foreignTextureLogged_ = true;
            Log::Warning("A picture from another renderer was skipped: " + texture.path);
        }
        return;
    }
    SDL_Texture* h = t->handle();
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(h, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(h, c.a);
    SDL_SetTextureBlendMode(h, t->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect out = Snap(dst);
    if (out.w <= 0 || out.h <= 0) return;
    if (!slice || !slice->Any()) {
        SDL_RenderCopy(renderer_, h, nullptr, &out);
        return;
    }
    // Nine pieces: corners keep their size (border × scale), edges stretch one way, the centre both.
    const int tw = t->width, th = t->height;
    const int sl = std::clamp(int(std::lround(slice->left)), 0, tw), sr = std::clamp(int(std::lround(slice->right)), 0, tw - sl);
    const int st = std::clamp(int(std::lround(slice->top)), 0, th), sb = std::clamp(int(std::lround(slice->bottom)), 0, th - st);
    float dl = sl * sliceScale, dr = sr * sliceScale, dt = st * sliceScale, db = sb * sliceScale;
    // A panel smaller than its borders shrinks the borders in proportion.
    if (dl + dr > out.w && dl + dr > 0) { const float k = float(out.w) / (dl + dr); dl *= k; dr *= k; }
    if (dt + db > out.h && dt + db > 0) { const float k = float(out.h) / (dt + db); dt *= k; db *= k; }
    const int xs[4] = {out.x, out.x + int(std::lround(dl)), out.x + out.w - int(std::lround(dr)), out.x + out.w};
    const int ys[4] = {out.y, out.y + int(std::lround(dt)), out.y + out.h - int(std::lround(db)), out.y + out.h};
    const int us[4] = {0, sl, tw - sr, tw};
    const int vs[4] = {0, st, th - sb, th};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            const SDL_Rect d{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (src.w > 0 && src.h > 0 && d.w > 0 && d.h > 0) SDL_RenderCopy(renderer_, h, &src, &d);
        }
}

void SdlRenderer::FillRect(const Rect& dst, Color color) {
    if (ClippedAway() || color.a <= 0) return;
    const SDL_Rect r = Snap(dst);
    if (r.w <= 0 || r.h <= 0) return;
    const SDL_Color c = ToSdl(color);
    // Opaque fills need no blending (much cheaper on the software renderer).
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::PushClip(const Rect& clip) {
    SDL_Rect r = Snap(clip);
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
    if (clips_.empty() || clipEmpty_) SDL_RenderSetClipRect(renderer_, nullptr);
    else SDL_RenderSetClipRect(renderer_, &clips_.back());
}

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
    SDL_SetRenderDrawColor(renderer_, t.r, t.g, t.b, 255);
    SDL_RenderClear(renderer_);
    if (t.r == b.r && t.g == b.g && t.b == b.b) return;
    // The gradient is made once per output size as a texture: copying it is much cheaper than
    // shading it again every frame (the software renderer does that pixel by pixel).
    const Vector2 size = OutputSize();
    const int w = int(size.x), h = int(size.y);
    const uint64_t key = uint64_t(t.r) << 40 | uint64_t(t.g) << 32 | uint64_t(t.b) << 24 | uint64_t(b.r) << 16 | uint64_t(b.g) << 8 | b.b;
    if (!background_ || backgroundW_ != w || backgroundH_ != h || backgroundKey_ != key) {
        if (background_) SDL_DestroyTexture(background_);
        background_ = nullptr;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return;
        for (int y = 0; y < h; ++y) {
            const float f = h > 1 ? float(y) / float(h - 1) : 0;
            const Uint32 pixel = SDL_MapRGBA(s->format, Uint8(std::lround(t.r + (b.r - t.r) * f)),
                                             Uint8(std::lround(t.g + (b.g - t.g) * f)), Uint8(std::lround(t.b + (b.b - t.b) * f)), 255);
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            std::fill(row, row + w, pixel);
        }
        background_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (!background_) return;
        SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
        backgroundW_ = w;
        backgroundH_ = h;
        backgroundKey_ = key;
    }
    SDL_RenderCopy(renderer_, background_, nullptr, nullptr);
}

SDL_Surface* SdlRenderer::ReadPixels() const {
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
