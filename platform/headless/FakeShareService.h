#pragma once
// Sharing for tests: every share asked for, and a hook that runs at the moment of the share so a test
// can look at the screen as the screenshot would have caught it.
#include "engine/PhoneServices.h"

#include <functional>
#include <string>
#include <vector>

namespace pictavo {

class FakeShareService : public ShareService {
public:
    struct Share {
        std::string screenshotName;
        std::string message;
        std::string subject;
    };
    void ShareScreenshot(const std::string& screenshotName, const std::string& message, const std::string& subject) override {
        shares.push_back({screenshotName, message, subject});
        if (onShare) onShare(shares.back());
    }
    std::vector<Share> shares;
    std::function<void(const Share&)> onShare;
};

} // namespace pictavo
