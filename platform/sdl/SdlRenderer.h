#pragma once
// The engine's Renderer on an SDL_Renderer: a window's renderer, or a software renderer drawing into
// a surface (golden images, --offscreen). Pictures are PNG files decoded on workers (PngFile); text
// comes from SDL2_ttf, with pictographs drawn from the colour emoji font and everything else from
// Noto Sans. Rendered text runs are cached as textures (least recently used dropped first).
#include "engine/AppOptions.h"
#include "engine/EmojiAtlas.h"
#include "engine/Renderer.h"
#include "engine/LruCache.h"
#include "platform/sdl/TextSegmenter.h"
#include "platform/sdl/WorkerPool.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pictavo {

class SdlTexture;

class SdlRenderer : public Renderer {
public:
    // Does not take ownership: destroy this before the SDL renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The fonts to use; an empty entry means the bundled file under `assetsDir`/fonts.
    void SetFonts(const FontFiles& files, const std::string& assetsDir);
    // The files those are: the bundled ones in place of empty entries.
    static FontFiles FontsToOpen(const FontFiles& files, const std::string& assetsDir);
    static FontFiles BundledFonts(const std::string& assetsDir);
    const FontFiles& fonts() const { return files_; }
    // False when no file of that kind could be opened (text or emoji then fall back, logged once).
    bool HasUiFont();
    bool HasEmojiFont();

    TexturePtr LoadTexture(const std::string& fullPath) override;
    // A decoded picture made a texture (the surface stays the caller's); null, logged, on failure.
    SDL_Texture* Upload(SDL_Surface* surface, const std::string& path);
    void DrawTexture(const Texture& texture, const Rect& dst, Color tint, const SliceBorder* slice = nullptr,
                     float sliceScale = 1) override;
    void FillRect(const Rect& dst, Color color) override;
    float MeasureText(FontStyle font, float sizePx, std::string_view utf8) override;
    float LineHeight(FontStyle font, float sizePx) override;
    void DrawText(FontStyle font, float sizePx, std::string_view utf8, Vector2 at, Color color) override;
    void PushClip(const Rect& clip) override;
    void PopClip() override;
    Vector2 OutputSize() const override;

    // Clears the output with a vertical gradient (the game's background) and resets the clip stack.
    void BeginFrame(Color top, Color bottom);
    // A copy of the output's pixels (RGBA, byte order R G B A); the caller frees it. Nothing on failure.
    SDL_Surface* ReadPixels();
    SDL_Renderer* handle() const { return renderer_; }
    // Text runs copied to the output since BeginFrame (a frame with none has no text on it).
    int TextRunsDrawn() const { return textRunsDrawn_; }
    // The workers fonts are opened and pictures decoded on.
    WorkerPool& workers() { return workers_; }

    // The colour emoji font has one bitmap strike (136 × 128), chosen by this size; it is scaled.
    static constexpr int kEmojiStrikeSize = 109;

private:
    friend class SdlTexture;
    void Adopt(SdlTexture* texture) { textures_.insert(texture); }
    void Forget(SdlTexture* texture);

    enum FontKind { Regular = 0, Bold = 1, Emoji = 2 };
    // A font file read and opened (on a worker): nothing is logged there, but when it is taken.
    struct OpenedFont {
        std::shared_ptr<const std::string> bytes; // the file, which the font reads from memory while open
        TTF_Font* font = nullptr;
        bool missing = false;
        std::string error;
    };
    struct FontFile {
        std::string path;
        std::shared_ptr<const std::string> bytes;
        TTF_Font* font = nullptr;
        int sizePx = 0; // the size the font is set to now
        bool tried = false;
        std::optional<OpenedFont> ahead; // opened by the worker, not taken yet
    };
    static constexpr int kOpeningSizePx = 16;
    struct Run {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // The file actually used for a kind (after fallbacks); -1 when none.
    int FileFor(FontKind kind);
    bool LoadFile(int index);
    // Reads a font file (through the package reader) and opens it at kOpeningSizePx; `sample`, if
    // any, is measured once to set the face up.
    static OpenedFont OpenFont(const std::string& path, const char* sample);
    void FinishOpening(int index); // waits for the worker opening that font, if it runs
    void CloseFonts();
    TTF_Font* Font(FontKind kind, int sizePx);
    static int PixelSize(float sizePx);
    // The runs of a label, with the glyph check of the UI font of that size.
    std::vector<TextRun> Runs(FontKind kind, int sizePx, std::string_view utf8);
    bool EmojiHas(std::string_view cluster);
    // A run of text rendered in `colour` (its alpha aside), cached; emoji in their own colours.
    const Run* RenderRun(FontKind kind, int sizePx, const std::string& utf8, SDL_Color colour);
    // A run drawn over `dst` with its alpha multiplied by `alpha`.
    void DrawRun(const Run& run, const SDL_FRect& dst, Uint8 alpha);
    int RunWidth(FontKind kind, int sizePx, const std::string& utf8);
    // Draws a run of emoji on a line whose box starts at (x, top): from the content's emoji pictures
    // where they have them, from the emoji font otherwise. Returns its width.
    float DrawEmojiRun(const std::string& utf8, float x, float top, float emojiTop, float lineHeight, float scale, Uint8 alpha);
    // The emoji pictures' sheet, read at the first emoji drawn; null when there is none.
    const SdlTexture* EmojiSheet();
    void ApplyClip();
    // Nine pieces of a `tw` × `th` picture: the corners keep their size, the edges and centre stretch.
    void DrawNineSlice(SDL_Texture* texture, int tw, int th, const SDL_Rect& out, const SliceBorder& slice, float sliceScale);
    void FillBlended(const SDL_Rect& r, SDL_Color colour);
    struct Band {
        SDL_Rect rows;
        SDL_Color colour;
    };
    const std::vector<Band>& GradientBands(SDL_Color top, SDL_Color bottom); // the background's
    bool ClippedAway() const { return clipEmpty_; }

    // Declared first, so it goes last: every texture and font it works for is gone by then.
    WorkerPool workers_;
    SDL_Renderer* renderer_;
    std::vector<Band> bands_; // the gradient for bandsW_ × bandsH_ and bandsColours_
    int bandsW_ = 0, bandsH_ = 0;
    uint64_t bandsColours_ = 0;
    FontFiles files_;
    std::string assetsDir_;
    bool emojiSheetTried_ = false;
    EmojiAtlas emojiAtlas_;
    TexturePtr emojiSheet_;
    FontFile fontFiles_[3];
    bool ttfStarted_ = false; // TTF_Init succeeded: undone as the renderer goes
    std::array<std::future<OpenedFont>, 3> opening_;
    bool opened_ = false; // the files in files_ are open or being opened
    int fallbackLogged_ = 0; // bits: which fallbacks were already reported
    std::set<SdlTexture*> textures_;
    LruCache<std::string, Run> runs_;
    LruCache<std::string, int> widths_;
    LruCache<std::string, std::vector<TextRun>> splits_; // labels cut into runs, per font and size
    std::set<std::string> missingEmojiLogged_;
    std::vector<SDL_Rect> clips_;
    bool clipEmpty_ = false;
    int textRunsDrawn_ = 0;
    bool clipUnderflowLogged_ = false;
    bool foreignTextureLogged_ = false;
};

} // namespace pictavo
