#pragma once
// The Unicode rules that text needs from the platform: where grapheme clusters break, case mapping
// with a language's rules, composition. Natively ICU answers (TextRulesIcu.cpp); in the browser, the
// browser's own Intl and String functions (platform/web). Everything else of the text helpers is
// written once on top of these (TextUtil).
#include <string>
#include <string_view>
#include <vector>

namespace pictavo::text::rules {

// The grapheme clusters of valid UTF-8, in order.
std::vector<std::string> Graphemes(std::string_view utf8);
// The whole text upper- or lower-cased with the rules of `locale` ("tr": i → İ); may lengthen.
std::string MapCase(std::string_view utf8, std::string_view locale, bool upper);
// The one-to-one case mapping of a code point that has no single-letter mapping in full.
char32_t SimpleCase(char32_t c, bool upper);
// False for the marks that only extend a cluster: combining marks, joiners, spacing marks.
bool StartsCluster(char32_t c);
// The text in composed form (NFC).
std::string Compose(std::string_view utf8);
bool IsUpper(char32_t c);
bool IsLower(char32_t c);

} // namespace pictavo::text::rules
