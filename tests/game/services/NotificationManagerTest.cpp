// The six reminders: their exact texts and pictographs, delays, repeat and category.
#include "engine/TextUtil.h"
#include "game/data/DataManager.h"
#include "game/services/NotificationManager.h"

#include "support/EngineFixture.h"

namespace pictavo {
namespace {
using namespace std::chrono;

class NotificationManagerTest : public testing::EngineFixture {
protected:
    FakeNotificationService& service() { return backend.notifications; }
};

TEST_F(NotificationManagerTest, SixRemindersOneADayRepeatingEveryHalfMonthWithTheirExactTexts) {
    DataManager::currentNotificationAnswer = "big ben";
    NotificationManager::ScheduleLocalNotification();
    const auto& s = service().scheduled;
    ASSERT_EQ(s.size(), 6u);
    const std::u32string bodies[6] = {
        U"Have you tried Big Ben \U0001F914",
        U"Hey! Exciting puzzles waiting for you \U0001F913",
        U"Can you guess \u270F\uFE0F\U0001F4E6?",
        U"Hey! Let's have some fun \U0001F61B",
        U"Hey! I'm missing you \U0001F622",
        U"Can you guess \U0001F577\U0001F468\u200D\U0001F4BC?",
    };
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(text::ToU32(s[k].content.body), bodies[k]) << "reminder " << k + 1;
        EXPECT_EQ(s[k].content.title, k == 0 ? "Just Guessing" : "Pictavo");
        EXPECT_EQ(s[k].content.categoryId, "PictavoNotification");
        EXPECT_EQ(s[k].delay, duration_cast<seconds>(hours(24) * int(k + 1)));
        EXPECT_EQ(s[k].repeat, NotificationRepeat::HalfMonth);
    }
    EXPECT_EQ(service().cancelCalls, 0) << "scheduling cancels nothing itself";
}

TEST_F(NotificationManagerTest, TheFirstReminderNamesTheAnswerInTitleCaseOrFallsBackToTheProductTitle) {
    const std::pair<std::string, std::string> cases[] = {
        {"big ben", "Have you tried Big Ben \U0001F914"},
        {"eLePHANT in rOOm", "Have you tried Elephant In Room \U0001F914"},
        {"ice-cream", "Have you tried Ice-cream \U0001F914"},
    };
    for (const auto& [answer, body] : cases) {
        const auto reminders = NotificationManager::Reminders(answer);
        EXPECT_EQ(reminders[0].content.body, body);
        EXPECT_EQ(reminders[0].content.title, "Just Guessing");
    }
    const auto none = NotificationManager::Reminders("");
    EXPECT_EQ(none[0].content.title, "Pictavo");
    EXPECT_EQ(none[0].content.body, none[1].content.body);
    EXPECT_EQ(text::ToU32(none[0].content.body), U"Hey! Exciting puzzles waiting for you \U0001F913");
}

TEST_F(NotificationManagerTest, WithoutANotificationServiceNothingIsScheduledAndItIsLogged) {
    Engine::Get().services().phone.notifications = nullptr;
    NotificationManager::ScheduleLocalNotification();
    EXPECT_TRUE(Log::Contains("there is no notification service", LogLevel::Error));
    backend.Install();
    EXPECT_TRUE(service().scheduled.empty());
}

} // namespace
} // namespace pictavo
