#include "engine/JsonText.h"

#include <cmath>
#include <limits>

namespace pictavo {
namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the well-formed UTF-8 sequence at `at`, or 0 with `bad` set to the length of the
// ill-formed part to replace. The ranges are those of well-formed UTF-8: no overlong forms, no
// surrogates, nothing above U+10FFFF.
size_t SequenceAt(std::string_view s, size_t at, size_t& bad) {
    const auto c = static_cast<unsigned char>(s[at]);
    size_t follow = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the first continuation byte
    if (c >= 0xC2 && c <= 0xDF) follow = 1;
    else if (c == 0xE0) follow = 2, low = 0xA0;
    else if (c == 0xED) follow = 2, high = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF) follow = 2;
    else if (c == 0xF0) follow = 3, low = 0x90;
    else if (c == 0xF4) follow = 3, high = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3) follow = 3;
    size_t length = 1;
    for (; follow > 0 && at + length < s.size(); --follow, ++length, low = 0x80, high = 0xBF) {
        const auto b = static_cast<unsigned char>(s[at + length]);
        if (b < low || b > high) break;
    }
    const bool lead = c >= 0xC2 && c <= 0xF4;
    if (lead && follow == 0) return length;
    bad = length;
    return 0;
}

// Whether `text` nests arrays and objects more than `limit` levels (brackets in strings do not count).
// A text that is not JSON may be counted wrongly, but it is refused by the parse anyway.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
} // namespace

std::string RepairUtf8(std::string_view text, size_t& replaced) {
    replaced = 0;
    std::string out;
    size_t kept = 0; // text[..kept) is in `out` already
    for (size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        size_t bad = 0;
        if (const size_t length = SequenceAt(text, at, bad)) {
            at += length;
            continue;
        }
        if (out.empty()) out.reserve(text.size() + 2);
        out.append(text.substr(kept, at - kept)).append(kReplacement);
        ++replaced;
        at += bad;
        kept = at;
    }
    if (!replaced) return std::string(text);
    return out.append(text.substr(kept));
}

JsonText ParseJsonText(std::string_view text) {
    JsonText result;
    result.value = nlohmann::json(nlohmann::json::value_t::discarded);
    if (NestsDeeperThan(text, kMaxJsonDepth)) {
        result.problem = "it nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return result;
    }
    const std::string repaired = RepairUtf8(text, result.replaced);
    try {
        result.value = nlohmann::json::parse(repaired);
    } catch (const nlohmann::json::exception& e) { // a syntax error, or a number beyond a double
        result.problem = e.what();
    }
    return result;
}

std::optional<int64_t> WholeNumber(const nlohmann::json& v) {
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        // Only a JSON number, with nothing around it (no spaces, no "+", no word).
        if (s.empty() || !(s.front() == '-' || digit(s.front())) || !digit(s.back())) return std::nullopt;
        const nlohmann::json number = nlohmann::json::parse(s, nullptr, false);
        return number.is_number() ? WholeNumber(number) : std::nullopt;
    }
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        return u > uint64_t(kMost) ? kMost : int64_t(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    if (!v.is_number_float()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
    if (d >= 9.2e18) return kMost;
    if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return int64_t(d);
}

std::string JsonText::ReplacedNote() const {
    return std::to_string(replaced) + (replaced == 1 ? " byte sequence that is not UTF-8 reads" : " byte sequences that are not UTF-8 read") +
           " as U+FFFD";
}

} // namespace pictavo
