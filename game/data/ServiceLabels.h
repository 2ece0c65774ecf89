#pragma once
// The words the phone services show (toasts, the alert's button, the rating dialog) in the language
// played: the lookup the app hands the engine's local services (LocalTexts). Keys are the label
// names of tools/content/labels.tsv; a key the game does not know, or a label the language file
// lacks, gives nothing, and the service shows its English text.
#include <optional>
#include <string>
#include <string_view>

namespace pictavo {

std::optional<std::string> ServiceLabel(std::string_view key);

} // namespace pictavo
