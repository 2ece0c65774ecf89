#include "platform/sdl/TextSegmenter.h"

#include "engine/TextUtil.h"

#include <unicode/uchar.h>

namespace pictavo {
namespace {
constexpr char32_t kZwj = 0x200D, kEmojiStyle = 0xFE0F, kTextStyle = 0xFE0E, kKeycap = 0x20E3;

bool Has(char32_t c, UProperty p) { return u_hasBinaryProperty(UChar32(c), p); }
} // namespace

bool TextSegmenter::IsEmojiCluster(std::u32string_view cluster, const GlyphCheck& uiFontHas) {
    if (cluster.empty()) return false;
    const char32_t first = cluster.front();
    // One ASCII character is never a pictograph (a keycap's digit comes with its U+20E3).
    if (cluster.size() == 1 && first < 0x80) return false;
    bool emojiStyle = false, textStyle = false, joined = false, keycap = false, modifier = false;
    for (char32_t c : cluster.substr(1)) {
        if (c == kEmojiStyle) emojiStyle = true;
        else if (c == kTextStyle) textStyle = true;
        else if (c == kZwj) joined = true;
        else if (c == kKeycap) keycap = true;
        else if (Has(c, UCHAR_EMOJI_MODIFIER)) modifier = true;
    }
    if (Has(first, UCHAR_REGIONAL_INDICATOR)) return true; // flags
    if (keycap && Has(first, UCHAR_EMOJI)) return true;    // 1️⃣ #️⃣
    if (textStyle) return false;                           // ☺︎ asked for text
    if (!Has(first, UCHAR_EXTENDED_PICTOGRAPHIC) && !Has(first, UCHAR_EMOJI_PRESENTATION)) return false;
    if (Has(first, UCHAR_EMOJI_PRESENTATION) || emojiStyle || joined || modifier) return true;
    // A pictograph that defaults to text (©, ™, ↔, ☺): text if the UI font can draw it.
    return !(uiFontHas && uiFontHas(first));
}

std::vector<TextRun> TextSegmenter::Split(std::string_view utf8, const GlyphCheck& uiFontHas) {
    std::vector<TextRun> runs;
    for (auto& cluster : text::Graphemes(utf8)) {
        const bool emoji = IsEmojiCluster(text::ToU32(cluster), uiFontHas);
        if (!emoji && !runs.empty() && !runs.back().emoji) {
            runs.back().utf8 += cluster;
        } else {
            runs.push_back({std::move(cluster), emoji});
        }
    }
    return runs;
}

} // namespace pictavo
