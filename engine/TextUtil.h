#pragma once
// UTF-8 text helpers. An answer "character" is one Unicode code point; case mapping is one code point
// to one code point with the locale of the language being played, so Turkish İ/ı come out right.
#include <string>
#include <string_view>

namespace pictavo {

namespace text {

std::u32string ToU32(std::string_view utf8);
std::string ToUtf8(std::u32string_view codepoints);
std::string ToUtf8(char32_t codepoint);
size_t Length(std::string_view utf8); // in code points

// The played language's locale ("en", "es", "tr"...). Default "en".
void SetCulture(std::string locale);
const std::string& Culture();

char32_t ToUpper(char32_t c, std::string_view locale);
char32_t ToLower(char32_t c, std::string_view locale);
char32_t ToUpper(char32_t c); // current culture
char32_t ToLower(char32_t c);
std::string ToUpper(std::string_view utf8); // per code point, current culture
std::string ToLower(std::string_view utf8);
std::string ToUpper(std::string_view utf8, std::string_view locale);
std::string ToLower(std::string_view utf8, std::string_view locale);
bool IsUpper(char32_t c);
bool IsLower(char32_t c);

// Replaces every "{0}" in a pattern.
std::string Format(std::string_view pattern, std::string_view arg0);

} // namespace text
} // namespace pictavo
