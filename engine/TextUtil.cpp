#include "engine/TextUtil.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/locid.h>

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

void SetCulture(std::string locale) { gCulture = locale.empty() ? "en" : std::move(locale); }
const std::string& Culture() { return gCulture; }

char32_t ToUpper(char32_t c, std::string_view locale) { return c < 0x80 && locale != "tr" && locale != "az" ? char32_t(c >= 'a' && c <= 'z' ? c - 32 : c) : MapOne(c, locale, true); }
char32_t ToLower(char32_t c, std::string_view locale) { return c < 0x80 && locale != "tr" && locale != "az" ? char32_t(c >= 'A' && c <= 'Z' ? c + 32 : c) : MapOne(c, locale, false); }
char32_t ToUpper(char32_t c) { return ToUpper(c, gCulture); }
char32_t ToLower(char32_t c) { return ToLower(c, gCulture); }

std::string ToUpper(std::string_view utf8, std::string_view locale) {
    std::u32string cps = ToU32(utf8);
    for (auto& c : cps) c = ToUpper(c, locale);
    return ToUtf8(cps);
}
std::string ToLower(std::string_view utf8, std::string_view locale) {
    std::u32string cps = ToU32(utf8);
    for (auto& c : cps) c = ToLower(c, locale);
    return ToUtf8(cps);
}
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
