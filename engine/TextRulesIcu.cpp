// The text rules from ICU (every native build), opened at run time (IcuLibrary). Without it, text
// follows ASCII's rules: every code point its own cluster, only A-Z and a-z have case.
#include "engine/TextRules.h"

#include "engine/IcuLibrary.h"
#include "engine/TextUtil.h"

#include <memory>

namespace pictavo::text::rules {
namespace {
struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { IcuLibrary::Get()->brkClose(it); }
};
struct CaseMapCloser {
    void operator()(UCaseMap* map) const { IcuLibrary::Get()->casemapClose(map); }
};

std::u16string ToUtf16(const IcuLibrary& icu, std::string_view utf8, bool* ok) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length16 = 0;
    icu.strFromUTF8WithSub(nullptr, 0, &length16, utf8.data(), int32_t(utf8.size()), 0xFFFD, nullptr, &status);
    *ok = status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
    if (!*ok) return {};
    status = U_ZERO_ERROR;
    std::u16string text(size_t(length16) + 1, u'\0');
    icu.strFromUTF8WithSub(reinterpret_cast<UChar*>(text.data()), length16 + 1, &length16, utf8.data(), int32_t(utf8.size()),
                           0xFFFD, nullptr, &status);
    *ok = U_SUCCESS(status);
    text.resize(size_t(length16));
    return text;
}

std::string FromUtf16(const IcuLibrary& icu, const UChar* text, int32_t length) {
    std::string out;
    int32_t length8 = 0;
    UErrorCode status = U_ZERO_ERROR;
    icu.strToUTF8(nullptr, 0, &length8, text, length, &status);
    status = U_ZERO_ERROR;
    out.resize(size_t(length8));
    icu.strToUTF8(out.data(), length8, nullptr, text, length, &status);
    return out;
}

char32_t AsciiCase(char32_t c, bool upper) {
    if (upper && c >= 'a' && c <= 'z') return c - 32;
    if (!upper && c >= 'A' && c <= 'Z') return c + 32;
    return c;
}
} // namespace

std::vector<std::string> Graphemes(std::string_view utf8) {
    const IcuLibrary* icu = IcuLibrary::Get();
    if (!icu) {
        std::vector<std::string> points;
        for (char32_t c : ToU32(utf8)) points.push_back(ToUtf8(c));
        return points;
    }
    bool ok = false;
    std::u16string text = ToUtf16(*icu, utf8, &ok);
    if (!ok) return {std::string(utf8)};
    auto* text16 = reinterpret_cast<UChar*>(text.data());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBreakIterator, BreakIteratorCloser> it(
        icu->brkOpen(UBRK_CHARACTER, "", text16, int32_t(text.size()), &status));
    if (U_FAILURE(status) || !it) return {std::string(utf8)};
    std::vector<std::string> clusters;
    int32_t start = icu->brkFirst(it.get());
    for (int32_t end = icu->brkNext(it.get()); end != UBRK_DONE; start = end, end = icu->brkNext(it.get()))
        clusters.push_back(FromUtf16(*icu, text16 + start, end - start));
    return clusters;
}

std::string MapCase(std::string_view utf8, std::string_view locale, bool upper) {
    const IcuLibrary* icu = IcuLibrary::Get();
    if (!icu) {
        std::u32string cps = ToU32(utf8);
        for (char32_t& c : cps) c = AsciiCase(c, upper);
        return ToUtf8(cps);
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCaseMap, CaseMapCloser> map(icu->casemapOpen(std::string(locale).c_str(), 0, &status));
    if (U_FAILURE(status) || !map) return std::string(utf8);
    const std::string valid = ToUtf8(ToU32(utf8)); // broken bytes as U+FFFD, as they are everywhere else
    auto mapInto = upper ? icu->utf8ToUpper : icu->utf8ToLower;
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
    const IcuLibrary* icu = IcuLibrary::Get();
    if (!icu) return AsciiCase(c, upper);
    return static_cast<char32_t>(upper ? icu->toupper(UChar32(c)) : icu->tolower(UChar32(c)));
}

bool StartsCluster(char32_t c) {
    const IcuLibrary* icu = IcuLibrary::Get();
    if (!icu) return true;
    const auto kind = icu->getIntPropertyValue(UChar32(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind != U_GCB_EXTEND && kind != U_GCB_ZWJ && kind != U_GCB_SPACING_MARK;
}

std::string Compose(std::string_view utf8) {
    const IcuLibrary* icu = IcuLibrary::Get();
    if (!icu) return std::string(utf8);
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = icu->getNFCInstance(&status);
    if (U_FAILURE(status) || !nfc) return std::string(utf8);
    bool ok = false;
    const std::u16string text = ToUtf16(*icu, utf8, &ok);
    if (!ok) return std::string(utf8);
    const auto* text16 = reinterpret_cast<const UChar*>(text.data());
    std::u16string composed(text.size() + 8, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        status = U_ZERO_ERROR;
        const int32_t length = icu->normalize(nfc, text16, int32_t(text.size()), reinterpret_cast<UChar*>(composed.data()),
                                              int32_t(composed.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            composed.assign(size_t(length), u'\0');
            continue;
        }
        if (U_FAILURE(status)) return std::string(utf8);
        return FromUtf16(*icu, reinterpret_cast<const UChar*>(composed.data()), length);
    }
    return std::string(utf8);
}

bool IsUpper(char32_t c) {
    const IcuLibrary* icu = IcuLibrary::Get();
    return icu ? bool(icu->isUUppercase(UChar32(c))) : c >= 'A' && c <= 'Z';
}

bool IsLower(char32_t c) {
    const IcuLibrary* icu = IcuLibrary::Get();
    return icu ? bool(icu->isULowercase(UChar32(c))) : c >= 'a' && c <= 'z';
}

void Prepare() { IcuLibrary::Get(); }

} // namespace pictavo::text::rules
