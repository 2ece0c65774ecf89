/*
 * Builds six reminders and hands them to the phone's notification service.
 * ScheduleLocalNotification reads the current answer and its display form from DataManager,
 * Reminders turns them into content and delays, and each result is scheduled as a half-monthly
 * repeat. Texts go through Words, which looks up the label and carries an English fallback.
 */
#include "game/services/NotificationManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TextUtil.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"

namespace pictavo {
namespace {
constexpr const char* kTitle = "Pictavo"; // the game's name, the same in every language
constexpr const char* kWaiting = "Hey! Exciting puzzles waiting for you \U0001F913";
constexpr const char* kTryAnswer = "Have you tried {0} \U0001F914";

std::string Words(ElementType key, const char* english) { return DataManager::LocalizedOr(key, english); }

// "Have you tried {0}" in the language played; a translation that lost its {0} would not name the
// answer, so the English text is used then. The answer is written as the language writes it.
std::string TryAnswer(const std::string& answer, const std::optional<std::string>& display) {
    std::string pattern = Words(ElementType::reminder_try_answer, kTryAnswer);
    if (pattern.find("{0}") == std::string::npos) {
        Log::Warning("The reminder label " + std::to_string(int32_t(ElementType::reminder_try_answer)) +
                     " has no {0} for the answer; the English text is shown");
        pattern = kTryAnswer;
    }
    // The answer goes through WrittenAnswer first, so the reminder spells it by the same rule as
    // the share panel.
    return text::Format(pattern, StaticBehaviors::WrittenAnswer(answer, display));
}
} // namespace

std::vector<NotificationManager::Reminder> NotificationManager::Reminders(const std::string& answer,
                                                                          const std::optional<std::string>& display) {
    const std::string waiting = Words(ElementType::reminder_waiting, kWaiting);
    // The index is the day: body k is shown k + 1 days from now, so the waiting text covers the
    // first two days.
    const std::string bodies[6] = {
        waiting,
        waiting,
        Words(ElementType::reminder_guess_pencil_box, "Can you guess \u270F\uFE0F\U0001F4E6?"),
        Words(ElementType::reminder_fun, "Hey! Let's have some fun \U0001F61B"),
        Words(ElementType::reminder_missing, "Hey! I'm missing you \U0001F622"),
        Words(ElementType::reminder_guess_spider_man, "Can you guess \U0001F577\U0001F468\u200D\U0001F4BC?"),
    };
    std::vector<Reminder> reminders;
    // The delays run from 24 hours for k = 0 to 144 hours for k = 5.
    for (int k = 0; k < 6; ++k)
        reminders.push_back({{kTitle, bodies[k], kCategoryId}, std::chrono::hours(24 * (k + 1))});
    // Only the first reminder changes, and it keeps its 24 hours and category. With an empty
    // answer it stays the general waiting text, since there is nothing to put in place of {0}.
    if (!answer.empty()) {
        reminders[0].content.title = Words(ElementType::reminder_guess_title, "Just Guessing");
        reminders[0].content.body = TryAnswer(answer, display);
    }
    return reminders;
}

void NotificationManager::ScheduleLocalNotification() {
    auto* service = Engine::Get().services().phone.notifications;
    if (!service) {
        Log::Error("NotificationManager: there is no notification service; no reminders scheduled");
        return;
    }
    for (const auto& reminder : Reminders(DataManager::currentNotificationAnswer, DataManager::currentNotificationDisplay))
        service->Schedule(reminder.content, reminder.delay, NotificationRepeat::HalfMonth);
}

} // namespace pictavo
