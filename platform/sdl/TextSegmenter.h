#pragma once
// Splits a label into what each font draws. SDL2_ttf has no font fallback, so a label is cut into
// grapheme clusters (text::Graphemes) and each cluster is classed as a pictograph
// (drawn from the emoji font) or text; neighbouring text clusters stay together in one run so the
// UI font keeps its kerning.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pictavo {

struct TextRun {
    std::string utf8;
    bool emoji = false;
    bool operator==(const TextRun&) const = default;
};

class TextSegmenter {
public:
    // Tells whether the UI font has a glyph for a code point. Pictographs that default to text
    // presentation (©, ™, ↔) stay text when the UI font has them.
    using GlyphCheck = std::function<bool(char32_t)>;

    static bool IsEmojiCluster(std::u32string_view cluster, const GlyphCheck& uiFontHas = {});
    static std::vector<TextRun> Split(std::string_view utf8, const GlyphCheck& uiFontHas = {});
};

} // namespace pictavo
