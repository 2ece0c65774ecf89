#include "game/data/ServiceLabels.h"

#include "game/data/DataManager.h"

#include <map>

namespace pictavo {

std::optional<std::string> ServiceLabel(std::string_view key) {
    static const std::map<std::string_view, ElementType> keys = {
        {"share_toast", ElementType::share_toast},
        {"share_failed_toast", ElementType::share_failed_toast},
        {"save_failed", ElementType::save_failed},
        {"ok_button", ElementType::ok_button},
        {"rate_text", ElementType::rate_text},
        {"rate", ElementType::rate},
        {"later", ElementType::later},
        {"never", ElementType::never},
        {"feedback_button", ElementType::feedback_button},
        {"code_field_hint", ElementType::code_field_hint},
        {"cancel_button", ElementType::cancel_button},
    };
    const DataManager* data = DataManager::Instance();
    const auto found = keys.find(key);
    if (!data || found == keys.end()) return std::nullopt;
    const auto it = data->localizedText.find(found->second);
    if (it == data->localizedText.end()) return std::nullopt;
    return it->second;
}

} // namespace pictavo
