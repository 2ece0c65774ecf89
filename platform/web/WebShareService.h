#pragma once
// Sharing in the browser: the screenshot is written and the message copied as on the desktop, then
// offered to the phone's share sheet (Web Share with the PNG) or, where there is none, downloaded.
#include "engine/local/LocalShareService.h"

namespace pictavo {

class WebShareService : public LocalShareService {
public:
    void ShareScreenshot(const std::string& screenshotName, const std::string& message, const std::string& subject) override;
};

} // namespace pictavo
