#include "engine/TextUtil.h"

#include "engine/TextRules.h"

#include <algorithm>

namespace pictavo::text {
namespace {
std::string gCulture = "en";

bool IsAscii(std::string_view utf8) {
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Locale-aware mapping of one code point: map the one-character string and keep the result only when
// it is again exactly one code point (full-string rules can lengthen, e.g. ß → SS).
char32_t MapOne(char32_t c, std::string_view locale, bool upper) {
    const std::u32string mapped = ToU32(rules::MapCase(ToUtf8(c), locale, upper));
    return mapped.size() == 1 ? mapped.front() : rules::SimpleCase(c, upper);
}
} // namespace

std::u32string ToU32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    while (i < n) {
        unsigned char b = s[i];
        char32_t cp;
        int extra;
        if (b < 0x80) { cp = b; extra = 0; }
        else if ((b >> 5) == 0x6) { cp = b & 0x1F; extra = 1; }
        else if ((b >> 4) == 0xE) { cp = b & 0x0F; extra = 2; }
        else if ((b >> 3) == 0x1E) { cp = b & 0x07; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms ("/" as C0 AF), surrogates and code points past U+10FFFF are broken text
        // too: every decoder (ICU, the browser's) rejects them, so they must not pass here either.
        static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kLeast[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) ok = false;
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string ToUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) out += char(c);
    else if (c < 0x800) { out += char(0xC0 | (c >> 6)); out += char(0x80 | (c & 0x3F)); }
    else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12)); out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18)); out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F));
    }
    return out;
}

std::string ToUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) out += ToUtf8(c);
    return out;
}

size_t Length(std::string_view utf8) { return ToU32(utf8).size(); }

std::vector<std::string> Graphemes(std::string_view utf8) {
    if (utf8.empty()) return {};
    if (IsAscii(utf8)) {
        // Most labels: every ASCII character is a cluster of its own, but for CR LF (the
        // segmentation rules say as much), and the rules' break iterator need not be asked.
        std::vector<std::string> out;
        out.reserve(utf8.size());
        for (size_t i = 0; i < utf8.size(); ++i) {
            const bool crlf = utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n';
            out.emplace_back(utf8.substr(i, crlf ? 2 : 1));
            if (crlf) ++i;
        }
        return out;
    }
    return rules::Graphemes(ToUtf8(ToU32(utf8))); // broken bytes become U+FFFD first
}

std::string Concat(const std::vector<std::string>& letters) {
    std::string out;
    for (const std::string& letter : letters) out += letter;
    return out;
}

bool IsOneGrapheme(std::string_view utf8) {
    const std::vector<std::string> clusters = Graphemes(utf8);
    if (clusters.size() != 1 || clusters[0] != utf8 || utf8 == "\uFFFD") return false;
    const char32_t first = ToU32(utf8).front();
    return first < 0x80 || rules::StartsCluster(first); // every ASCII character starts a cluster
}

bool Equivalent(std::string_view a, std::string_view b) {
    // The rules see valid UTF-8 only: broken bytes become U+FFFD here, the same on every platform.
    if (a == b) return true;
    if (IsAscii(a) && IsAscii(b)) return false; // ASCII is its own composed form
    return rules::Compose(ToUtf8(ToU32(a))) == rules::Compose(ToUtf8(ToU32(b)));
}

void SetCulture(std::string locale) { gCulture = locale.empty() ? "en" : std::move(locale); }
const std::string& Culture() { return gCulture; }

namespace {
std::string MapCodePoints(std::string_view utf8, std::string_view locale, bool upper) {
    std::u32string cps = ToU32(utf8);
    for (auto& c : cps) c = upper ? ToUpper(c, locale) : ToLower(c, locale);
    return ToUtf8(cps);
}

// A letter with combining marks maps whole, so that the language's rules see the marks (Turkish
// I + U+0307 lower-cases to i); where that would make two letters of one, code point by code point.
std::string MapCluster(const std::string& cluster, std::string_view locale, bool upper) {
    const std::string mapped = rules::MapCase(cluster, locale, upper);
    return Graphemes(mapped).size() == 1 ? mapped : MapCodePoints(cluster, locale, upper);
}

// A cluster of one code point maps exactly as that code point does.
std::string MapClusters(std::string_view utf8, std::string_view locale, bool upper) {
    if (IsAscii(utf8)) return MapCodePoints(utf8, locale, upper); // no ASCII cluster has case beyond its code point
    std::string out;
    out.reserve(utf8.size());
    for (const std::string& cluster : Graphemes(utf8))
        out += ToU32(cluster).size() == 1 ? MapCodePoints(cluster, locale, upper) : MapCluster(cluster, locale, upper);
    return out;
}
} // namespace

char32_t ToUpper(char32_t c, std::string_view locale) { return c < 0x80 && locale != "tr" && locale != "az" ? char32_t(c >= 'a' && c <= 'z' ? c - 32 : c) : MapOne(c, locale, true); }
char32_t ToLower(char32_t c, std::string_view locale) { return c < 0x80 && locale != "tr" && locale != "az" ? char32_t(c >= 'A' && c <= 'Z' ? c + 32 : c) : MapOne(c, locale, false); }
char32_t ToUpper(char32_t c) { return ToUpper(c, gCulture); }
char32_t ToLower(char32_t c) { return ToLower(c, gCulture); }

std::string ToUpper(std::string_view utf8, std::string_view locale) { return MapClusters(utf8, locale, true); }
std::string ToLower(std::string_view utf8, std::string_view locale) { return MapClusters(utf8, locale, false); }
std::string ToUpper(std::string_view utf8) { return ToUpper(utf8, gCulture); }
std::string ToLower(std::string_view utf8) { return ToLower(utf8, gCulture); }

bool IsUpper(char32_t c) { return rules::IsUpper(c); }
bool IsLower(char32_t c) { return rules::IsLower(c); }

std::string Format(std::string_view pattern, std::string_view arg0) {
    std::string out(pattern);
    for (size_t pos = out.find("{0}"); pos != std::string::npos; pos = out.find("{0}", pos + arg0.size()))
        out.replace(pos, 3, arg0);
    return out;
}

} // namespace pictavo::text
