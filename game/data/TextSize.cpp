#include "game/data/TextSize.h"

#include "engine/AppOptions.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/TextUtil.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdlib>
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


// The choice nearest the phone's own text size, until the player picks one.
int FromPhone() {
    const int phone = GetAppOptions().phoneTextPercent;
    if (phone <= 0) return TextSize::Default;
    int best = TextSize::Choices.front();
    for (int c : TextSize::Choices)
        if (std::abs(c - phone) < std::abs(best - phone)) best = c;
    return best;
}
} // namespace

int TextSize::Stored() {
    if (!PlayerPrefs::HasKey(Key)) return FromPhone();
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

std::string TextSize::Shown(int percent) {
    // As each language writes a percentage: Turkish puts the sign first, French after a narrow
    // no-break space (so it never starts a line of its own).
    const std::string& culture = text::Culture();
    if (culture == "tr") return "%" + std::to_string(percent);
    if (culture == "fr") return std::to_string(percent) + "\u202F%";
    return std::to_string(percent) + "%";
}

} // namespace pictavo
