#pragma once
// The words the desktop services show (toasts, dialogs) come from the game's language file when the
// game hands over a lookup; until then, and for keys it does not know, the English text is used.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pictavo {

class LocalTexts {
public:
    // Key names are the label keys of the language files ("share_toast", "rate", ...).
    using Lookup = std::function<std::optional<std::string>(std::string_view key)>;
    static void SetLookup(Lookup lookup);
    static std::string Get(std::string_view key, std::string_view english);
    // Replaces "{0}" with the argument.
    static std::string Format(std::string text, std::string_view arg);
};

} // namespace pictavo
