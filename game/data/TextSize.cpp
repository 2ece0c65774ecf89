#include "game/data/TextSize.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace pictavo {
namespace {
bool IsChoice(int percent) {
    return std::find(TextSize::Choices.begin(), TextSize::Choices.end(), percent) != TextSize::Choices.end();
}

// What the preference holds, for the log: a word is quoted as it was stored.
std::string StoredText() {
    const std::string word = PlayerPrefs::GetString(TextSize::Key, "\x01");
    if (word != "\x01") return "\"" + word + "\"";
    return std::to_string(PlayerPrefs::GetInt(TextSize::Key, TextSize::Default));
}
} // namespace

int TextSize::Stored() {
    if (!PlayerPrefs::HasKey(Key)) return Default;
    const int percent = PlayerPrefs::GetInt(Key, -1);
    if (IsChoice(percent)) return percent;
    Log::Warning("The text size preference holds " + StoredText() + ", not 100, 125 or 150; text is shown at 100%");
    return Default;
}

void TextSize::Use(int percent) { Text::SetScale(float(percent) / 100.f); }

void TextSize::Apply() { Use(Stored()); }

int TextSize::Cycle() {
    const int current = Stored();
    const auto it = std::find(Choices.begin(), Choices.end(), current);
    const int next = (it == Choices.end() || it + 1 == Choices.end()) ? Choices.front() : *(it + 1);
    PlayerPrefs::SetInt(Key, next);
    Use(next);
    return next;
}

std::string TextSize::Shown(int percent) { return std::to_string(percent) + "%"; }

} // namespace pictavo
