// The text rules from the browser: Intl.Segmenter for clusters, toLocaleUpperCase/LowerCase with the
// played language, normalize("NFC"), and Unicode property escapes for the letter classes.
#include "engine/TextRules.h"
#include "engine/TextUtil.h"
#include "platform/web/Browser.h"

#include <cstdlib>

namespace pictavo::text::rules {

namespace {
// Plain ASCII splits the same without asking the browser: every byte is a cluster but CR LF, which
// is one (Unicode's cluster rules join nothing else below U+0080). Most words are such, and the
// round trip through the page costs far more than the split.
bool AsciiClusters(std::string_view utf8, std::vector<std::string>& clusters) {
    for (char c : utf8)
        if ((unsigned char)c >= 0x80) return false;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const size_t n = utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n' ? 2 : 1;
        clusters.emplace_back(utf8.substr(i, n));
        i += n - 1;
    }
    return true;
}
} // namespace

std::vector<std::string> Graphemes(std::string_view utf8) {
    std::vector<std::string> clusters;
    if (AsciiClusters(utf8, clusters)) return clusters;
    int* lengths = pv_graphemes(utf8.data(), int(utf8.size()));
    if (!lengths) return {std::string(utf8)};
    size_t at = 0;
    for (int i = 0; i < lengths[0]; ++i) {
        const size_t n = size_t(lengths[1 + i]);
        if (at + n > utf8.size()) break;
        clusters.emplace_back(utf8.substr(at, n));
        at += n;
    }
    std::free(lengths);
    if (at != utf8.size()) return {std::string(utf8)}; // never lose text if the two disagree
    return clusters;
}

std::string MapCase(std::string_view utf8, std::string_view locale, bool upper) {
    const std::string loc(locale);
    return web::BrowserString(pv_map_case(utf8.data(), int(utf8.size()), loc.c_str(), upper ? 1 : 0));
}

namespace {
// The few letters whose one-to-one mapping is not themselves although their full mapping is longer
// (Unicode's UnicodeData against SpecialCasing; ICU's u_toupper/u_tolower): Greek letters with a
// iota subscript (ᾳ → ᾼ, not ΑΙ), and İ, whose full lower case outside Turkish is i + U+0307.
char32_t SimpleCaseOfLongMapping(char32_t c, bool upper) {
    if (!upper) return c == 0x130 ? U'i' : c;
    if ((c >= 0x1F80 && c <= 0x1F87) || (c >= 0x1F90 && c <= 0x1F97) || (c >= 0x1FA0 && c <= 0x1FA7)) return c + 8;
    if (c == 0x1FB3 || c == 0x1FC3 || c == 0x1FF3) return c + 9;
    return c;
}
} // namespace

// The browser has only the full mappings: a letter whose full mapping is longer keeps its case (ß,
// ŉ, ǰ...), apart from the few whose one-to-one mapping is another letter.
char32_t SimpleCase(char32_t c, bool upper) {
    const std::u32string mapped = ToU32(MapCase(ToUtf8(c), "", upper));
    return mapped.size() == 1 ? mapped.front() : SimpleCaseOfLongMapping(c, upper);
}

bool StartsCluster(char32_t c) { return pv_code_point_is(int(c), 2) != 0; }

std::string Compose(std::string_view utf8) { return web::BrowserString(pv_compose(utf8.data(), int(utf8.size()))); }

bool IsUpper(char32_t c) { return pv_code_point_is(int(c), 0) != 0; }
bool IsLower(char32_t c) { return pv_code_point_is(int(c), 1) != 0; }

} // namespace pictavo::text::rules
