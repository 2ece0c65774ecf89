#include "platform/web/WebShareService.h"

#include "platform/web/Browser.h"

namespace pictavo {

void WebShareService::ShareScreenshot(const std::string& screenshotName, const std::string& message, const std::string& subject) {
    LocalShareService::ShareScreenshot(screenshotName, message, subject);
    if (!LastPath().empty()) pv_share_file(LastPath().c_str(), message.c_str(), subject.c_str());
}

} // namespace pictavo
