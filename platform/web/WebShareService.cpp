#include "platform/web/WebShareService.h"

#include "platform/web/Browser.h"

#include <filesystem>

namespace pictavo {

void WebShareService::ShareScreenshot(const std::string& screenshotName, const std::string& message, const std::string& subject) {
    LocalShareService::ShareScreenshot(screenshotName, message, subject);
    if (LastPath().empty()) return;
    pv_share_file(LastPath().c_str(), message.c_str(), subject.c_str());
    KeepNewest(kKept);
}

std::string WebShareService::WhereSaved(const std::string& path) const {
    return std::filesystem::path(path).filename().string();
}

} // namespace pictavo
