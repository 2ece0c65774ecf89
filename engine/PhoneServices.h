#pragma once
// Services of the mobile-services package a phone build links: ads, local notifications, the share
// sheet, the store-rating prompt and the native alert. The desktop gets local implementations that
// really work (an in-game ad player, a notification store, PNG shares, an in-game rating dialog);
// tests get recording fakes.
#include "engine/Event.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace pictavo {

class AdsService {
public:
    virtual ~AdsService() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void ShowBanner() = 0; // at the bottom of the screen
    virtual void HideBanner() = 0;
    virtual bool IsBannerShown() const = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo() = 0;
    // Raised on the main thread with the ad network and placement names.
    Event<const std::string&, const std::string&> RewardedVideoCompleted;
    Event<const std::string&, const std::string&> RewardedVideoSkipped;
};

class AlertService {
public:
    virtual ~AlertService() = default;
    virtual void ShowAlert(const std::string& title, const std::string& message) = 0;
};

struct NotificationContent {
    std::string title;
    std::string body;
    std::string categoryId;
};

enum class NotificationRepeat { None, Day, Week, HalfMonth, Month };

struct PendingNotification {
    int id = 0;
    NotificationContent content;
    std::chrono::system_clock::time_point fireAt;
    NotificationRepeat repeat = NotificationRepeat::None;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void Initialize() = 0;
    virtual void CancelAllPending() = 0;
    // Returns the identifier of the scheduled notification.
    virtual int Schedule(const NotificationContent& content, std::chrono::seconds delay, NotificationRepeat repeat) = 0;
    virtual std::vector<PendingNotification> Pending() const = 0;
};

class ShareService {
public:
    virtual ~ShareService() = default;
    // Captures the screen into an image named `screenshotName` and offers it with the message.
    virtual void ShareScreenshot(const std::string& screenshotName, const std::string& message, const std::string& subject) = 0;
};

enum class RatingAction { Refuse, Postpone, Feedback, Rate };

class RatingService {
public:
    virtual ~RatingService() = default;
    virtual bool CanRequestRating() const = 0;
    virtual void ShowRatingPrompt(std::function<void(RatingAction)> callback) = 0;
    virtual void DisableRating() = 0;
    // The game tells the service each solved puzzle; the service paces its prompts by the count.
    virtual void NotePuzzleSolved() = 0;
};

struct PhoneServices {
    AdsService* ads = nullptr;
    AlertService* alert = nullptr;
    NotificationService* notifications = nullptr;
    ShareService* share = nullptr;
    RatingService* rating = nullptr;
};

} // namespace pictavo
