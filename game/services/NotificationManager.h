#pragma once
// The six reminder notifications scheduled at every puzzle start, one a day over the next six days,
// each repeating every half month. The first names the answer of the puzzle just started. The texts
// are in the language played (English where its file lacks them); the title is the game's name.
#include "engine/PhoneServices.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace pictavo {

class NotificationManager {
public:
    NotificationManager() = delete;
    static constexpr const char* kCategoryId = "PictavoNotification";

    struct Reminder {
        NotificationContent content;
        std::chrono::seconds delay;
    };
    // The six reminders for an answer (empty: none known) and its display form, in the order they
    // are scheduled.
    static std::vector<Reminder> Reminders(const std::string& answer,
                                           const std::optional<std::string>& display = std::nullopt);
    // Schedules the six reminders for DataManager::currentNotificationAnswer and its display form.
    // Cancels nothing.
    static void ScheduleLocalNotification();
};

} // namespace pictavo
