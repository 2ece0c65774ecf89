#pragma once
// Sharing in the browser: the screenshot is written and the message copied as on the desktop, then
// offered to the phone's share sheet (Web Share with the PNG) or, where there is none, downloaded.
#include "engine/local/LocalShareService.h"

namespace pictavo {

class WebShareService : public LocalShareService {
public:
    void ShareScreenshot(const std::string& screenshotName, const std::string& message, const std::string& subject) override;
    static constexpr size_t kKept = 5; // pictures kept in the browser's storage

protected:
    // The name the download or the share sheet gives it, not a path inside the page's storage.
    std::string WhereSaved(const std::string& path) const override;
};

} // namespace pictavo
