#pragma once
// A text label: UTF-8 text in a font, size and colour, aligned in its rectangle, wrapped onto lines
// and optionally shrunk to fit. Pictographs (emoji) are drawn from the emoji font by the backend.
// Lines break at spaces and at "\n"; a word wider than the whole line breaks between characters
// (never inside an emoji sequence); letterSpacing spreads the characters. With shrinkToFit the largest size between minFontSize and
// fontSize is used at which every line fits without breaking a word.
// The player's text size (Text::SetScale) enlarges every label by the same scale: a label is drawn
// at the scale times the size it has at 100 % in its box (shrunk there, if it shrinks), wrapped at
// its width, its lines standing taller than its box where they need to (around its alignment); the
// screens give it that room (GrowWithText: rows and cards that grow with the text). Only a line
// that cannot wrap and is wider than the box keeps to its width, never smaller than at 100 %. The
// pieces of the puzzle drawn as text (tile letters, pictographs) keep their size: followsTextSize.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <vector>

namespace pictavo {

class Text : public Component {
public:
    std::string text;
    FontStyle font = FontStyle::Regular;
    float fontSize = 28;     // canvas units
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool shrinkToFit = false; // shrink down to minFontSize when the text does not fit
    float minFontSize = 10;
    float lineSpacing = 1;
    // Extra space between the visible characters of a line, in em (a fraction of the font size):
    // keeps runs of the same mark, such as "____", countable.
    float letterSpacing = 0;
    bool raycastTarget = false;
    bool followsTextSize = true; // false: a piece of the puzzle sized with its box, not a label to read

    void Draw(DrawContext& ctx) override;
    // Its box and the lines laid out in it (a line that does not fit runs over the box).
    std::optional<Rect> DrawBounds(const DrawContext& ctx) override;
    bool IsRaycastTarget() const override { return raycastTarget; }

    // The text size the player chose, for every label at once: 1 is as designed, 1.5 half again
    // as large. Values below 1 count as 1.
    static void SetScale(float scale);
    static float Scale();

    // The font size actually used and the lines it makes, for the current rectangle.
    struct Layout {
        float fontSize = 0;             // canvas units
        std::vector<std::string> lines;
        float lineHeight = 0;           // pixels, one line (before lineSpacing)
        float fontPx = 0;               // pixels
        std::vector<float> widths;      // pixels, one per line
        bool fits = true;               // every line fits the rectangle's width without breaking a word, and
                                        // at 100 % its height
        float BlockHeight(float spacing) const;
    };
    Layout ComputeLayout(Renderer& renderer, float pixelsPerUnit) const;

private:
    // The layout kept for the current text, box and scale (made again when any of them changed).
    const Layout& CurrentLayout(Renderer& renderer, float pixelsPerUnit) const;
    bool CacheHolds(const Renderer& renderer, float pixelsPerUnit, Vector2 box) const;
    Layout Shrunk(Renderer& renderer, float pixelsPerUnit, Vector2 box, float largest, float smallest, bool breakWords) const;
    Layout LayoutAtSize(Renderer& renderer, float sizeUnits, float pixelsPerUnit, Vector2 boxPx, bool breakWords) const;
    void DrawLine(Renderer& renderer, const Layout& layout, const std::string& line, Vector2 at, Color c) const;
    struct CacheKey {
        std::string text;
        FontStyle font;
        float fontSize, minFontSize, lineSpacing, letterSpacing, pixelsPerUnit, scale;
        Vector2 box;
        bool wrap, shrink, follows;
        const Renderer* renderer;
        bool operator==(const CacheKey&) const = default;
    };
    mutable CacheKey cacheKey_{};
    mutable Layout cache_;
    mutable bool cached_ = false;
    mutable bool warned_ = false;
};

} // namespace pictavo
