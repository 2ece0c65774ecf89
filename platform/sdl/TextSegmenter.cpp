#include "platform/sdl/TextSegmenter.h"

#include "engine/TextUtil.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <memory>

namespace pictavo {
namespace {
constexpr char32_t kZwj = 0x200D, kEmojiStyle = 0xFE0F, kTextStyle = 0xFE0E, kKeycap = 0x20E3;

bool Has(char32_t c, UProperty p) { return u_hasBinaryProperty(UChar32(c), p); }

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
} // namespace

std::vector<std::string> TextSegmenter::Graphemes(std::string_view utf8) {
    std::vector<std::string> clusters;
    if (utf8.empty()) return clusters;
    UErrorCode status = U_ZERO_ERROR;
    int32_t length16 = 0;
    // Broken UTF-8 becomes U+FFFD; the rest of the label is kept.
    u_strFromUTF8WithSub(nullptr, 0, &length16, utf8.data(), int32_t(utf8.size()), 0xFFFD, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {std::string(utf8)};
    status = U_ZERO_ERROR;
    std::u16string text(size_t(length16) + 1, u'\0');
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(text.data()), length16 + 1, &length16, utf8.data(), int32_t(utf8.size()), 0xFFFD,
                         nullptr, &status);
    if (U_FAILURE(status)) return {std::string(utf8)};
    text.resize(size_t(length16));

    std::unique_ptr<UBreakIterator, BreakIteratorCloser> it(
        ubrk_open(UBRK_CHARACTER, "", reinterpret_cast<const UChar*>(text.data()), length16, &status));
    if (U_FAILURE(status) || !it) return {std::string(utf8)};
    int32_t start = ubrk_first(it.get());
    for (int32_t end = ubrk_next(it.get()); end != UBRK_DONE; start = end, end = ubrk_next(it.get())) {
        std::string cluster;
        int32_t length8 = 0;
        UErrorCode st = U_ZERO_ERROR;
        u_strToUTF8(nullptr, 0, &length8, reinterpret_cast<const UChar*>(text.data()) + start, end - start, &st);
        st = U_ZERO_ERROR;
        cluster.resize(size_t(length8));
        u_strToUTF8(cluster.data(), length8, nullptr, reinterpret_cast<const UChar*>(text.data()) + start, end - start, &st);
        clusters.push_back(std::move(cluster));
    }
    return clusters;
}

bool TextSegmenter::IsEmojiCluster(std::u32string_view cluster, const GlyphCheck& uiFontHas) {
    if (cluster.empty()) return false;
    const char32_t first = cluster.front();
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
    for (auto& cluster : Graphemes(utf8)) {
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
