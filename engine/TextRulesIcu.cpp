// The text rules from ICU (every native build).
#include "engine/TextRules.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <memory>

namespace pictavo::text::rules {
namespace {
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

std::vector<std::string> Graphemes(std::string_view utf8) {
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
    std::vector<std::string> clusters;
    int32_t start = ubrk_first(it.get());
    for (int32_t end = ubrk_next(it.get()); end != UBRK_DONE; start = end, end = ubrk_next(it.get()))
        clusters.push_back(FromUtf16(text16 + start, end - start));
    return clusters;
}

std::string MapCase(std::string_view utf8, std::string_view locale, bool upper) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size())));
    const icu::Locale loc(std::string(locale).c_str());
    if (upper) s.toUpper(loc); else s.toLower(loc);
    std::string mapped;
    s.toUTF8String(mapped);
    return mapped;
}

char32_t SimpleCase(char32_t c, bool upper) {
    return static_cast<char32_t>(upper ? u_toupper(UChar32(c)) : u_tolower(UChar32(c)));
}

bool StartsCluster(char32_t c) {
    const auto kind = u_getIntPropertyValue(UChar32(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind != U_GCB_EXTEND && kind != U_GCB_ZWJ && kind != U_GCB_SPACING_MARK;
}

std::string Compose(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || !nfc) return std::string(utf8);
    const icu::UnicodeString composed =
        nfc->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size()))), status);
    if (U_FAILURE(status)) return std::string(utf8);
    std::string out;
    composed.toUTF8String(out);
    return out;
}

bool IsUpper(char32_t c) { return u_isUUppercase(UChar32(c)); }
bool IsLower(char32_t c) { return u_isULowercase(UChar32(c)); }

} // namespace pictavo::text::rules
