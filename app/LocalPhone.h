#pragma once
// The desktop's own phone services (ads player, alert, notification store, PNG shares, rating
// dialog), owned for the life of the app and installed in the engine over a real window.
#include "engine/AppOptions.h"
#include "engine/local/LocalAdsService.h"
#include "engine/local/LocalAlertService.h"
#include "engine/local/LocalNotificationService.h"
#include "engine/local/LocalRatingService.h"
#include "engine/local/LocalShareService.h"

namespace pictavo {

class LocalPhone {
public:
    explicit LocalPhone(const AppOptions& options);
    ~LocalPhone(); // takes the services out of the engine again
    LocalPhone(const LocalPhone&) = delete;
    LocalPhone& operator=(const LocalPhone&) = delete;
    // Puts the services into Engine::Get().services().phone (after the backend has installed its own).
    void Install();

    // `--notifications`: prints the pending reminders; the exit code.
    static int ListNotifications();

    LocalAdsService ads;
    LocalAlertService alert;
    LocalNotificationService notifications;
    LocalShareService share;
    LocalRatingService rating;
};

} // namespace pictavo
