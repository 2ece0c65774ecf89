// The text half of SdlRenderer: the UI and emoji font files, their fonts by kind and size, runs of
// one font shaped and cached as textures, measuring, and drawing a label run by run (emoji from the
// content's emoji pictures where it has them). The pictures, rectangles, clipping and frame half is
// in SdlRenderer.cpp.
#include "platform/sdl/SdlRenderer.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "platform/sdl/SdlTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace pictavo {
namespace {
constexpr int kMaxTextPx = 1024;

// SDL2_ttf makes every face in one FreeType library, which must not make or free two faces at once:
// each renderer opens its fonts on a worker of its own, so renderers side by side (the drawing
// tests have several) take turns.
std::mutex& FaceLock() {
    static std::mutex lock;
    return lock;
}

const char* KindName(int kind) { return kind == 0 ? "regular" : kind == 1 ? "bold" : "emoji"; }

SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }
} // namespace

FontFiles SdlRenderer::BundledFonts(const std::string& assetsDir) {
    const std::string dir = Files::Combine(assetsDir, "fonts");
    return {Files::Combine(dir, "NotoSans-Regular.ttf"), Files::Combine(dir, "NotoSans-Bold.ttf"),
            Files::Combine(dir, "PictavoEmoji.ttf")};
}

FontFiles SdlRenderer::FontsToOpen(const FontFiles& files, const std::string& assetsDir) {
    const FontFiles bundled = BundledFonts(assetsDir);
    return {files.regular.empty() ? bundled.regular : files.regular, files.bold.empty() ? bundled.bold : files.bold,
            files.emoji.empty() ? bundled.emoji : files.emoji};
}

void SdlRenderer::SetFonts(const FontFiles& files, const std::string& assetsDir) {
    const FontFiles wanted = FontsToOpen(files, assetsDir);
    assetsDir_ = assetsDir;
    emojiSheetTried_ = false;
    emojiSheet_.reset();
    runs_.Clear();
    widths_.Clear();
    splits_.Clear();
    // The same files stay open (a renderer reset loses the text's textures, not the fonts).
    if (opened_ && wanted.regular == files_.regular && wanted.bold == files_.bold && wanted.emoji == files_.emoji) return;
    files_ = wanted;
    CloseFonts();
    fontFiles_[Regular].path = files_.regular;
    fontFiles_[Bold].path = files_.bold;
    fontFiles_[Emoji].path = files_.emoji;
    fallbackLogged_ = 0;
    missingEmojiLogged_.clear();
    // Read and opened by a worker while the first screen is built, one after the other (FreeType
    // makes one face at a time); the first text in a font waits for that font only, and a screen
    // without pictographs never waits for the emoji font.
    opened_ = true;
    auto promises = std::make_shared<std::array<std::promise<OpenedFont>, 3>>();
    for (size_t i = 0; i < promises->size(); ++i) opening_[i] = (*promises)[i].get_future();
    workers_.Submit([promises, paths = std::array<std::string, 3>{files_.regular, files_.bold, files_.emoji}] {
        for (size_t i = 0; i < paths.size(); ++i) (*promises)[i].set_value(OpenFont(paths[i], i == Emoji ? "\xF0\x9F\x98\x80" : "Ag"));
    });
}

SdlRenderer::OpenedFont SdlRenderer::OpenFont(const std::string& path, const char* sample) {
    OpenedFont opened;
    std::optional<std::string> bytes = Files::ReadPackageFile(path);
    if (!bytes || bytes->empty()) {
        opened.missing = true;
        return opened;
    }
    // From memory, read whole once: FreeType reading a file stream seeks for every glyph it loads,
    // a system call each, where from memory it only copies.
    opened.bytes = std::make_shared<const std::string>(std::move(*bytes));
    SDL_RWops* rw = SDL_RWFromConstMem(opened.bytes->data(), int(opened.bytes->size()));
    {
        std::lock_guard<std::mutex> faces(FaceLock());
        opened.font = rw ? TTF_OpenFontRW(rw, 1, kOpeningSizePx) : nullptr;
    }
    if (!opened.font) {
        opened.error = SDL_GetError();
        opened.bytes.reset();
        return opened;
    }
    TTF_SetFontKerning(opened.font, 1);
    TTF_SetFontHinting(opened.font, TTF_HINTING_LIGHT);
    // What a face works out once, at its first text (the shaper's plan, the hinter's look at the
    // whole font), is worked out here, beside the screen being built, rather than at the first label.
    if (sample) {
        int w = 0, h = 0;
        TTF_SizeUTF8(opened.font, sample, &w, &h);
    }
    return opened;
}

void SdlRenderer::FinishOpening(int index) {
    if (opening_[index].valid()) fontFiles_[index].ahead = opening_[index].get();
}

void SdlRenderer::CloseFonts() {
    for (int i = 0; i < 3; ++i) FinishOpening(i);
    for (FontFile& f : fontFiles_) {
        // Before its bytes go: it reads them until closed.
        std::lock_guard<std::mutex> faces(FaceLock());
        if (f.font) TTF_CloseFont(f.font);
        if (f.ahead && f.ahead->font) TTF_CloseFont(f.ahead->font);
        FontFile reset;
        reset.path = f.path;
        f = std::move(reset);
    }
    opened_ = false;
}

bool SdlRenderer::LoadFile(int index) {
    FontFile& f = fontFiles_[index];
    if (f.tried) return f.font != nullptr;
    f.tried = true;
    FinishOpening(index);
    OpenedFont opened = f.ahead ? std::move(*f.ahead) : OpenFont(f.path, nullptr);
    f.ahead.reset();
    if (opened.missing) {
        Log::Warning(std::string("Font file missing: ") + f.path + " (" + KindName(index) + ")");
        return false;
    }
    if (!opened.font) {
        Log::Warning(std::string("Font file unreadable: ") + f.path + " (" + opened.error + ")");
        return false;
    }
    f.bytes = std::move(opened.bytes);
    f.font = opened.font;
    f.sizePx = kOpeningSizePx;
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
    // One font per file, set to each size as it is needed: opening a face again for every size
    // (its tables, its shaper, the hinter's look at the whole font) cost more than a millisecond
    // each, and what is measured or drawn is cached by size anyway.
    FontFile& f = fontFiles_[file];
    if (f.sizePx != sizePx) {
        if (TTF_SetFontSize(f.font, sizePx) != 0) {
            Log::Warning(std::string("Could not size ") + f.path + " at " + std::to_string(sizePx) + " px: " + SDL_GetError());
            f.sizePx = 0; // unknown now: set again next time
            return nullptr;
        }
        f.sizePx = sizePx;
    }
    return f.font;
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

const SdlRenderer::Run* SdlRenderer::RenderRun(FontKind kind, int sizePx, const std::string& utf8, SDL_Color colour) {
    if (utf8.empty()) return nullptr;
    // Glyphs in the text's own colour: a copy that is not tinted is blended about three times as fast
    // by the software renderer. Emoji keep their colours whatever is asked.
    if (kind == Emoji) colour = SDL_Color{255, 255, 255, 255};
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "%02x%02x%02x", colour.r, colour.g, colour.b);
    const std::string key = std::to_string(kind) + ":" + std::to_string(sizePx) + ":" + rgb + ":" + utf8;
    if (Run* found = runs_.Find(key)) return found;
    TTF_Font* font = Font(kind, sizePx);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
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
    // Pictographs sit on the text's baseline (the emoji font is asked only by a line that has some).
    auto emojiTop = [&] {
        TTF_Font* emojiFont = Font(Emoji, kEmojiStrikeSize);
        return float(TTF_FontAscent(ui)) - (emojiFont ? float(TTF_FontAscent(emojiFont)) * emojiScale : 0);
    };
    float x = std::round(at.x);
    const float y = std::round(at.y);
    const SDL_Color c = ToSdl(color);
    for (const auto& run : Runs(kind, px, utf8)) {
        if (run.emoji) {
            x += DrawEmojiRun(run.utf8, x, y, emojiTop(), float(TTF_FontHeight(ui)), emojiScale, c.a);
        } else {
            if (const Run* r = RenderRun(kind, px, run.utf8, c)) {
                // Its colour is drawn in; the alpha fades it.
                DrawRun(*r, SDL_FRect{float(int(x)), float(int(y)), float(r->width), float(r->height)}, c.a);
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

void SdlRenderer::DrawRun(const Run& run, const SDL_FRect& dst, Uint8 alpha) {
    SDL_SetTextureAlphaMod(run.texture, alpha);
    SDL_RenderCopyF(renderer_, run.texture, nullptr, &dst);
}

float SdlRenderer::DrawEmojiRun(const std::string& utf8, float x, float top, float emojiTop, float lineHeight, float scale,
                                Uint8 alpha) {
    const SdlTexture* picture = EmojiSheet();
    SDL_Texture* sheet = picture ? picture->handle() : nullptr;
    const auto pieces = sheet ? emojiAtlas_.Pieces(utf8) : std::vector<EmojiAtlas::Piece>{{utf8, std::nullopt}};
    const float start = x;
    for (const auto& piece : pieces) {
        const float advance = float(RunWidth(Emoji, kEmojiStrikeSize, piece.text)) * scale;
        if (piece.cell) {
            const Rect r = EmojiAtlas::Place(x, top, advance, lineHeight);
            const SDL_Rect src{piece.cell->x, piece.cell->y, piece.cell->size, piece.cell->size};
            const SDL_FRect dst{r.x, r.y, r.width, r.height};
            SDL_SetTextureColorMod(sheet, 255, 255, 255);
            SDL_SetTextureAlphaMod(sheet, alpha);
            SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(renderer_, sheet, &src, &dst);
            ++textRunsDrawn_;
        } else if (const Run* r = RenderRun(Emoji, kEmojiStrikeSize, piece.text, SDL_Color{255, 255, 255, 255})) {
            // The colour is the emoji's own, the alpha applies.
            DrawRun(*r, SDL_FRect{x, top + emojiTop, float(r->width) * scale, float(r->height) * scale}, alpha);
            ++textRunsDrawn_;
        }
        x += advance;
    }
    return x - start;
}

} // namespace pictavo
