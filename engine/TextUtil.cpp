#include "engine/TextUtil.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>

namespace pictavo::text {
namespace {
std::string gCulture = "en";

// Locale-aware mapping of one code point: map the one-character string and keep the result only when
// it is again exactly one code point (full-string rules can lengthen, e.g. ß → SS).
char32_t MapOne(char32_t c, std::string_view locale, bool upper) {
    icu::UnicodeString s(static_cast<UChar32>(c));
    const icu::Locale loc(std::string(locale).c_str());
    if (upper) s.toUpper(loc); else s.toLower(loc);
    if (s.countChar32() == 1) return static_cast<char32_t>(s.char32At(0));
    return static_cast<char32_t>(upper ? u_toupper(UChar32(c)) : u_tolower(UChar32(c)));
}

struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};

std::string FromUtf16(const UChar* text, int32_t length) {
    std::string out;
    int32_t length8 = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(nullptr, 0, &length8, text, length, &status);
    status = U_ZERO_ERROR;
    out.resize(size_t(length8));
    u_strToUTF8(out.data(), length8, nullptr, text, length, &status);
    return out;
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
    std::vector<std::string> clusters;
    if (utf8.empty()) return clusters;
    UErrorCode status = U_ZERO_ERROR;
    int32_t length16 = 0;
    u_strFromUTF8WithSub(nullptr, 0, &length16, utf8.data(), int32_t(utf8.size()), 0xFFFD, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {std::string(utf8)};
    status = U_ZERO_ERROR;
    std::u16string text(size_t(length16) + 1, u'\0');
    auto* text16 = reinterpret_cast<UChar*>(text.data());
    u_strFromUTF8WithSub(text16, length16 + 1, &length16, utf8.data(), int32_t(utf8.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return {std::string(utf8)};

    std::unique_ptr<UBreakIterator, BreakIteratorCloser> it(ubrk_open(UBRK_CHARACTER, "", text16, length16, &status));
    if (U_FAILURE(status) || !it) return {std::string(utf8)};
    int32_t start = ubrk_first(it.get());
    for (int32_t end = ubrk_next(it.get()); end != UBRK_DONE; start = end, end = ubrk_next(it.get()))
        clusters.push_back(FromUtf16(text16 + start, end - start));
    return clusters;
}

std::string Concat(const std::vector<std::string>& letters) {
    std::string out;
    for (const std::string& letter : letters) out += letter;
    return out;
}

bool IsOneGrapheme(std::string_view utf8) {
    const std::vector<std::string> clusters = Graphemes(utf8);
    if (clusters.size() != 1 || clusters[0] != utf8 || utf8 == "\uFFFD") return false;
    const auto kind = u_getIntPropertyValue(UChar32(ToU32(utf8).front()), UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind != U_GCB_EXTEND && kind != U_GCB_ZWJ && kind != U_GCB_SPACING_MARK;
}

bool Equivalent(std::string_view a, std::string_view b) {
    if (a == b) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || !nfc) return false;
    const icu::UnicodeString na = nfc->normalize(icu::UnicodeString::fromUTF8(a), status);
    const icu::UnicodeString nb = nfc->normalize(icu::UnicodeString::fromUTF8(b), status);
    return U_SUCCESS(status) && na == nb;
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
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(cluster);
    const icu::Locale loc(std::string(locale).c_str());
    if (upper) s.toUpper(loc); else s.toLower(loc);
    std::string mapped;
    s.toUTF8String(mapped);
    return Graphemes(mapped).size() == 1 ? mapped : MapCodePoints(cluster, locale, upper);
}

bool IsAscii(std::string_view utf8) {
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return (unsigned char)c < 0x80; });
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

bool IsUpper(char32_t c) { return u_isUUppercase(UChar32(c)); }
bool IsLower(char32_t c) { return u_isULowercase(UChar32(c)); }

std::string Format(std::string_view pattern, std::string_view arg0) {
    std::string out(pattern);
    for (size_t pos = out.find("{0}"); pos != std::string::npos; pos = out.find("{0}", pos + arg0.size()))
        out.replace(pos, 3, arg0);
    return out;
}

} // namespace pictavo::text
