#pragma once
// UTF-8 text helpers. An answer "character" is one grapheme cluster: a letter with its combining
// marks ("e" + U+0301), a letter joined by a zero-width joiner, an emoji sequence. Case mapping goes
// cluster by cluster with the locale of the language being played, so Turkish İ/ı come out right and
// a letter never turns into two.
#include <string>
#include <string_view>
#include <vector>

namespace pictavo {

namespace text {

std::u32string ToU32(std::string_view utf8);
std::string ToUtf8(std::u32string_view codepoints);
std::string ToUtf8(char32_t codepoint);
size_t Length(std::string_view utf8); // in code points

// The grapheme clusters of a text, in order (ICU's character break rules). Broken UTF-8 becomes
// U+FFFD; the rest is kept.
std::vector<std::string> Graphemes(std::string_view utf8);
// The letters written one after the other (the inverse of Graphemes).
std::string Concat(const std::vector<std::string>& letters);
// True for valid UTF-8 that is exactly one grapheme cluster with a base of its own: not a combining
// mark or joiner left alone, not U+FFFD (the mark of broken text).
bool IsOneGrapheme(std::string_view utf8);
// The same text once both are composed (Unicode NFC): a precomposed "é" equals "e" + U+0301.
bool Equivalent(std::string_view a, std::string_view b);

// The played language's locale ("en", "es", "tr"...). Default "en".
void SetCulture(std::string locale);
const std::string& Culture();

char32_t ToUpper(char32_t c, std::string_view locale);
char32_t ToLower(char32_t c, std::string_view locale);
char32_t ToUpper(char32_t c); // current culture
char32_t ToLower(char32_t c);
// Per grapheme cluster, current culture: a cluster of one code point maps as that code point does; a
// longer one maps whole, or code point by code point where the whole would become two clusters.
std::string ToUpper(std::string_view utf8);
std::string ToLower(std::string_view utf8);
std::string ToUpper(std::string_view utf8, std::string_view locale);
std::string ToLower(std::string_view utf8, std::string_view locale);
bool IsUpper(char32_t c);
bool IsLower(char32_t c);

// Replaces every "{0}" in a pattern.
std::string Format(std::string_view pattern, std::string_view arg0);

} // namespace text
} // namespace pictavo
