/*
 * Keeps one process-wide lookup and falls back to the caller's English text when the lookup is
 * unset, finds nothing or returns an empty string.
 */
#include "engine/local/LocalTexts.h"

namespace pictavo {
namespace {
LocalTexts::Lookup& TheLookup() {
    static LocalTexts::Lookup lookup;
    return lookup;
}
} // namespace

void LocalTexts::SetLookup(Lookup lookup) { TheLookup() = std::move(lookup); }

std::string LocalTexts::Get(std::string_view key, std::string_view english) {
    if (const auto& lookup = TheLookup())
        if (auto text = lookup(key); text && !text->empty()) return *text;
    return std::string(english);
}

std::string LocalTexts::Format(std::string text, std::string_view arg) {
    // Only the first "{0}" is replaced; text without one comes back unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

} // namespace pictavo
