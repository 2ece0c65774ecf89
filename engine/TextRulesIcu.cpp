// The text rules from ICU (every native build).
#include "engine/TextRules.h"

#include "engine/TextUtil.h"

#include <unicode/ubrk.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <memory>

namespace pictavo::text::rules {
namespace {
struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

std::u16string ToUtf16(std::string_view utf8, bool* ok) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length16 = 0;
    u_strFromUTF8WithSub(nullptr, 0, &length16, utf8.data(), int32_t(utf8.size()), 0xFFFD, nullptr, &status);
    *ok = status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
    if (!*ok) return {};
    status = U_ZERO_ERROR;
    std::u16string text(size_t(length16) + 1, u'\0');
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(text.data()), length16 + 1, &length16, utf8.data(), int32_t(utf8.size()),
                         0xFFFD, nullptr, &status);
    *ok = U_SUCCESS(status);
    text.resize(size_t(length16));
    return text;
}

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
    bool ok = false;
    std::u16string text = ToUtf16(utf8, &ok);
    if (!ok) return {std::string(utf8)};
    auto* text16 = reinterpret_cast<UChar*>(text.data());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBreakIterator, BreakIteratorCloser> it(ubrk_open(UBRK_CHARACTER, "", text16, int32_t(text.size()), &status));
    if (U_FAILURE(status) || !it) return {std::string(utf8)};
    std::vector<std::string> clusters;
    int32_t start = ubrk_first(it.get());
    for (int32_t end = ubrk_next(it.get()); end != UBRK_DONE; start = end, end = ubrk_next(it.get()))
        clusters.push_back(FromUtf16(text16 + start, end - start));
    return clusters;
}

std::string MapCase(std::string_view utf8, std::string_view locale, bool upper) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCaseMap, CaseMapCloser> map(ucasemap_open(std::string(locale).c_str(), 0, &status));
    if (U_FAILURE(status) || !map) return std::string(utf8);
    const std::string valid = ToUtf8(ToU32(utf8)); // broken bytes as U+FFFD, as they are everywhere else
    auto mapInto = upper ? ucasemap_utf8ToUpper : ucasemap_utf8ToLower;
    std::string mapped(valid.size() + 8, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        status = U_ZERO_ERROR;
        const int32_t length =
            mapInto(map.get(), mapped.data(), int32_t(mapped.size()), valid.data(), int32_t(valid.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            mapped.assign(size_t(length), '\0'); // the mapping lengthened the text (ß → SS): once more
            continue;
        }
        if (U_FAILURE(status)) return valid;
        mapped.resize(size_t(length));
        return mapped;
    }
    return valid;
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
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status) || !nfc) return std::string(utf8);
    bool ok = false;
    const std::u16string text = ToUtf16(utf8, &ok);
    if (!ok) return std::string(utf8);
    const auto* text16 = reinterpret_cast<const UChar*>(text.data());
    std::u16string composed(text.size() + 8, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        status = U_ZERO_ERROR;
        const int32_t length = unorm2_normalize(nfc, text16, int32_t(text.size()), reinterpret_cast<UChar*>(composed.data()),
                                              int32_t(composed.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            composed.assign(size_t(length), u'\0');
            continue;
        }
        if (U_FAILURE(status)) return std::string(utf8);
        return FromUtf16(reinterpret_cast<const UChar*>(composed.data()), length);
    }
    return std::string(utf8);
}

bool IsUpper(char32_t c) { return u_isUUppercase(UChar32(c)); }
bool IsLower(char32_t c) { return u_isULowercase(UChar32(c)); }

} // namespace pictavo::text::rules
