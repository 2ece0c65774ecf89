#pragma once
// Local reminders on the desktop: the pending set is kept in "notifications.json" in the persistent
// data folder (atomic writes), so it survives restarts like a phone's notification centre. A reminder
// whose time has come is shown as a toast when the game initialises the service at its next start;
// a repeating one is then moved on by its interval, a single one is removed. A file that cannot be
// read (engine/JsonText.h) is moved aside as "notifications.json.corrupt"; bytes that are not UTF-8
// read as U+FFFD, and a copy of the original is kept aside the same way.
#include "engine/PhoneServices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pictavo {

class LocalNotificationService : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";

    void Initialize() override;
    void CancelAllPending() override;
    // A reminder due before 1970 or after 2261 (past the end of the clock) is refused: 0, logged.
    int Schedule(const NotificationContent& content, std::chrono::seconds delay, NotificationRepeat repeat) override;
    std::vector<PendingNotification> Pending() const override;

    // One line per pending reminder (title, body, when in local time, repeat), for `--notifications`.
    std::vector<std::string> Describe() const;

    static std::chrono::seconds Interval(NotificationRepeat repeat);
    static std::string RepeatName(NotificationRepeat repeat);
    static std::string FilePath();

private:
    void EnsureLoaded() const;
    void Load() const;
    void Save() const;
    // Shows what has fallen due and moves repeating reminders on; true when anything changed.
    bool DeliverDue();

    mutable std::string loadedFrom_; // the file the in-memory set was read from
    mutable std::vector<PendingNotification> pending_;
    mutable int64_t nextId_ = 1; // may pass the last int by one: the numbers then start over
};

} // namespace pictavo
