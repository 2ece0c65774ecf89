#include "game/services/NotificationManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"

namespace pictavo {
namespace {
constexpr const char* kTitle = "Pictavo";
constexpr const char* kWaiting = "Hey! Exciting puzzles waiting for you \U0001F913";
} // namespace

std::vector<NotificationManager::Reminder> NotificationManager::Reminders(const std::string& answer) {
    const char* bodies[6] = {
        kWaiting,
        kWaiting,
        "Can you guess \u270F\uFE0F\U0001F4E6?",
        "Hey! Let's have some fun \U0001F61B",
        "Hey! I'm missing you \U0001F622",
        "Can you guess \U0001F577\U0001F468\u200D\U0001F4BC?",
    };
    std::vector<Reminder> reminders;
    for (int k = 0; k < 6; ++k)
        reminders.push_back({{kTitle, bodies[k], kCategoryId}, std::chrono::hours(24 * (k + 1))});
    if (!answer.empty()) {
        reminders[0].content.title = "Just Guessing";
        reminders[0].content.body = "Have you tried " + StaticBehaviors::FirstCharToUpper(answer) + " \U0001F914";
    }
    return reminders;
}

void NotificationManager::ScheduleLocalNotification() {
    auto* service = Engine::Get().services().phone.notifications;
    if (!service) {
        Log::Error("NotificationManager: there is no notification service; no reminders scheduled");
        return;
    }
    for (const auto& reminder : Reminders(DataManager::currentNotificationAnswer))
        service->Schedule(reminder.content, reminder.delay, NotificationRepeat::HalfMonth);
}

} // namespace pictavo
