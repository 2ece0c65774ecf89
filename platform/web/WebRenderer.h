#pragma once
// The engine's Renderer on the page's 2D canvas. The browser shapes the text (Noto Sans, with the
// bundled emoji font as its fallback for pictographs) and decodes the pictures; a picture that is
// still decoding is skipped and the frame drawn again once it is ready. Emoji the content's emoji
// pictures hold are drawn from them (EmojiAtlas), as on the desktop.
#include "engine/EmojiAtlas.h"
#include "engine/Renderer.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pictavo {

class WebRenderer : public Renderer {
public:
    TexturePtr LoadTexture(const std::string& fullPath) override;
    void DrawTexture(const Texture& texture, const Rect& dst, Color tint, const SliceBorder* slice = nullptr,
                     float sliceScale = 1) override;
    void FillRect(const Rect& dst, Color color) override;
    float MeasureText(FontStyle font, float sizePx, std::string_view utf8) override;
    float LineHeight(FontStyle font, float sizePx) override;
    void DrawText(FontStyle font, float sizePx, std::string_view utf8, Vector2 at, Color color) override;
    void PushClip(const Rect& clip) override;
    void PopClip() override;
    Vector2 OutputSize() const override;

    // A frame on the game's background gradient, any clip left open forgotten. What is drawn until
    // EndFrame reaches the canvas there, where only what differs from the frame before is painted.
    void BeginFrame(Color top, Color bottom);
    void EndFrame();
    // Forgets the frame drawn since BeginFrame: the canvas keeps what it shows.
    void DropFrame();
    // The next frame paints the whole canvas (it was resized, or the browser may have dropped it).
    void RepaintAll();
    // Pictures still decoding: the loop keeps drawing until they are in.
    int PendingPictures() const;
    // Writes what the canvas shows as a PNG file.
    bool SavePng(const std::string& path);

private:
    // A line of text as the page knows it: its number there, and whether it is plain text (no
    // emoji of the sheet in it). Kept from frame to frame, so a frame's labels cost no allocation
    // here and no string to the page.
    struct Line {
        int id = 0;
        bool cut = false; // `plain` is known
        bool plain = true;
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static constexpr size_t kMaxLines = 2048; // then every number is forgotten and given again
    Line& LineOf(std::string_view utf8);
    // The emoji pictures: their index, read at the first line drawn, and their sheet, asked for at
    // the first line with an emoji it holds; null until the sheet is decoded.
    const EmojiAtlas& EmojiIndex();
    const Texture* EmojiSheet();

    std::unordered_map<std::string, Line, StringHash, std::equal_to<>> lines_;

    std::vector<Rect> clips_;
    bool emojiIndexRead_ = false;
    bool emojiSheetAsked_ = false;
    EmojiAtlas emoji_;
    TexturePtr emojiSheet_;
};

} // namespace pictavo
