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
    // Deletes all but the `keep` newest pictures of the shares folder (a browser keeps them in its
    // storage, where nobody else would ever clear them).
    static void KeepNewest(size_t keep);

protected:
    // How the toast names the saved picture: its full path on the desktop.
    virtual std::string WhereSaved(const std::string& path) const { return path; }

private:
    std::string NewFilePath(const std::string& screenshotName) const;
    std::string lastPath_;
};

} // namespace pictavo
