#pragma once
// Local notifications for tests: a pending set kept in memory (times from Clock::Now) and a record of
// every call.
#include "engine/PhoneServices.h"

#include <vector>

namespace pictavo {

class FakeNotificationService : public NotificationService {
public:
    struct Scheduled {
        NotificationContent content;
        std::chrono::seconds delay;
        NotificationRepeat repeat;
    };
    void Initialize() override { ++initializeCalls; }
    void CancelAllPending() override;
    int Schedule(const NotificationContent& content, std::chrono::seconds delay, NotificationRepeat repeat) override;
    std::vector<PendingNotification> Pending() const override { return pending; }

    std::vector<PendingNotification> pending;
    std::vector<Scheduled> scheduled; // every Schedule call, never cleared by a cancel
    int initializeCalls = 0;
    int cancelCalls = 0;
    int nextId = 1;
};

} // namespace pictavo
