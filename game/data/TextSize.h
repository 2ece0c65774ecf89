#pragma once
// The player's text size: 100, 125 or 150 percent, kept in the preferences under "TextSize" and
// applied to every label of the game at once (the engine's text scale). A stored value that is not
// one of the three, a word or a number alike, is logged and read as 100.
#include <array>
#include <string>

namespace pictavo {

class TextSize {
public:
    static constexpr const char* Key = "TextSize";
    static constexpr std::array<int, 3> Choices{100, 125, 150};
    static constexpr int Default = 100;

    // The stored percent; never chosen, the choice nearest the phone's text size (--phone-text-size),
    // else Default; Default (with a log line) when the preference holds anything else.
    static int Stored();
    // Reads the preference and sizes the text by it; once at start-up.
    static void Apply();
    // The next choice after the current one (150 goes back to 100), stored and applied.
    static int Cycle();
    // The text the settings row shows after its name, as the language played writes it: "125%",
    // Turkish "%125", French "125 %".
    static std::string Shown(int percent);

private:
    static void Use(int percent);
};

} // namespace pictavo
