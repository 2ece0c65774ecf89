#pragma once
// Sharing on the desktop: the screenshot is written as a PNG into the "shares" folder of the
// persistent data, the message goes to the clipboard, and a toast says where the picture is.
#include "engine/PhoneServices.h"

#include <string>

namespace pictavo {

class LocalShareService : public ShareService {
public:
    static constexpr const char* kFolder = "shares";
    void ShareScreenshot(const std::string& screenshotName, const std::string& message, const std::string& subject) override;
    // The PNG written by the last share, or empty.
    const std::string& LastPath() const { return lastPath_; }
    static std::string Folder();

private:
    std::string NewFilePath(const std::string& screenshotName) const;
    std::string lastPath_;
};

} // namespace pictavo
