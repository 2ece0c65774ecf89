#include "engine/local/LocalNotificationService.h"
#include "engine/local/Toast.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

namespace pictavo {
namespace {
using namespace std::chrono;
constexpr auto kDay = hours(24);

class LocalNotificationServiceTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Clock::Freeze(Clock::TimePoint{seconds(1'700'000'000)});
    }
    static NotificationContent Content(const std::string& title, const std::string& body) {
        return {title, body, "PictavoNotification"};
    }
    std::string FileText() const { return Files::ReadAll(LocalNotificationService::FilePath()).value_or(""); }
};

TEST_F(LocalNotificationServiceTest, PendingRemindersSurviveARestart) {
    {
        LocalNotificationService service;
        service.Initialize();
        service.Schedule(Content("Just Guessing", "Have you tried Big Ben \U0001F914"), duration_cast<seconds>(kDay), NotificationRepeat::HalfMonth);
        service.Schedule(Content("Pictavo", "Hey!"), duration_cast<seconds>(2 * kDay), NotificationRepeat::None);
    }
    LocalNotificationService restarted;
    restarted.Initialize();
    const auto pending = restarted.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].content.title, "Just Guessing");
    EXPECT_EQ(pending[0].content.body, "Have you tried Big Ben \U0001F914");
    EXPECT_EQ(pending[0].content.categoryId, "PictavoNotification");
    EXPECT_EQ(pending[0].fireAt, Clock::Now() + kDay);
    EXPECT_EQ(pending[0].repeat, NotificationRepeat::HalfMonth);
    EXPECT_EQ(pending[1].fireAt, Clock::Now() + 2 * kDay);
    EXPECT_NE(pending[0].id, pending[1].id);
    // A new reminder after the restart gets a fresh identifier.
    const int id = restarted.Schedule(Content("Pictavo", "again"), seconds(60), NotificationRepeat::None);
    EXPECT_GT(id, pending[1].id);
}

TEST_F(LocalNotificationServiceTest, CancelAllEmptiesTheStoreOnDisk) {
    LocalNotificationService service;
    service.Schedule(Content("Pictavo", "a"), seconds(60), NotificationRepeat::None);
    service.CancelAllPending();
    EXPECT_TRUE(service.Pending().empty());
    LocalNotificationService restarted;
    EXPECT_TRUE(restarted.Pending().empty());
    EXPECT_NE(FileText().find("\"pending\": []"), std::string::npos) << FileText();
}

TEST_F(LocalNotificationServiceTest, ABrokenFileIsMovedAsideAndTheStoreStartsEmpty) {
    Files::WriteAtomic(LocalNotificationService::FilePath(), "{ not json");
    LocalNotificationService service;
    service.Initialize();
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_TRUE(Log::Contains("notifications.json could not be read; moved aside as notifications.json.corrupt", LogLevel::Error));
    EXPECT_EQ(Files::ReadAll(LocalNotificationService::FilePath() + ".corrupt").value_or(""), "{ not json");
    service.Schedule(Content("Pictavo", "a"), seconds(60), NotificationRepeat::None);
    EXPECT_EQ(LocalNotificationService().Pending().size(), 1u);
}

TEST_F(LocalNotificationServiceTest, EntriesOfTheWrongShapeAreDroppedOneByOne) {
    const auto now = duration_cast<seconds>(Clock::Now().time_since_epoch()).count();
    nlohmann::json root = {{"nextId", 9}, {"pending", nlohmann::json::array({
        {{"id", 1}, {"title", "ok"}, {"body", "b"}, {"fireAt", now + 60}, {"repeat", "Week"}},
        {{"id", 2}, {"title", 5}, {"body", "b"}, {"fireAt", now + 60}},
        {{"id", 3}, {"title", "t"}, {"body", "b"}, {"fireAt", -1}},
        {{"id", 4}, {"title", "t"}, {"body", "b"}, {"fireAt", now}, {"repeat", "Fortnightly"}},
        "nonsense"})}};
    Files::WriteAtomic(LocalNotificationService::FilePath(), root.dump());
    LocalNotificationService service;
    const auto pending = service.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].content.title, "ok");
    EXPECT_EQ(pending[0].repeat, NotificationRepeat::Week);
    EXPECT_EQ(Log::Count("is incomplete and was dropped"), 4);
    EXPECT_EQ(service.Schedule(Content("n", "b"), seconds(1), NotificationRepeat::None), 9);
}

TEST_F(LocalNotificationServiceTest, ADueReminderIsShownAtTheNextStartAndARepeatingOneMovesOn) {
    {
        LocalNotificationService service;
        service.Schedule(Content("Pictavo", "once"), duration_cast<seconds>(kDay), NotificationRepeat::None);
        service.Schedule(Content("Pictavo", "every 15 days"), duration_cast<seconds>(2 * kDay), NotificationRepeat::HalfMonth);
        service.Schedule(Content("Pictavo", "later"), duration_cast<seconds>(10 * kDay), NotificationRepeat::None);
    }
    const auto start = Clock::Now();
    Clock::Freeze(start + 3 * kDay); // the player comes back three days later
    LocalNotificationService service;
    service.Initialize();
    EXPECT_EQ(Toast::Current(), "Pictavo\nonce");
    EXPECT_EQ(Toast::Queued(), 1);
    const auto pending = service.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].content.body, "every 15 days");
    EXPECT_EQ(pending[0].fireAt, start + 2 * kDay + 15 * kDay);
    EXPECT_EQ(pending[1].content.body, "later");
    // Both toasts play, one after the other, then the strip goes away.
    backend.Seconds(Toast::kSeconds + 0.1f);
    EXPECT_EQ(Toast::Current(), "Pictavo\nevery 15 days");
    backend.Seconds(Toast::kSeconds + 0.1f);
    EXPECT_EQ(Toast::Current(), "");
    // The moved-on time is on disk: a further start before it shows nothing.
    LocalNotificationService again;
    again.Initialize();
    EXPECT_EQ(Toast::Current(), "");
}

TEST_F(LocalNotificationServiceTest, LongAbsenceShowsARepeatingReminderOnceAndSkipsToItsNextTime) {
    LocalNotificationService service;
    service.Schedule(Content("Pictavo", "r"), duration_cast<seconds>(kDay), NotificationRepeat::HalfMonth);
    const auto first = Clock::Now() + kDay;
    Clock::Freeze(first + 40 * kDay);
    service.Initialize();
    EXPECT_EQ(Log::Count("Toast: Pictavo\nr"), 1);
    EXPECT_EQ(service.Pending().at(0).fireAt, first + 45 * kDay);
}

TEST_F(LocalNotificationServiceTest, DescribeListsTitleBodyTimeAndRepeat) {
    LocalNotificationService service;
    service.Schedule(Content("Just Guessing", "Have you tried Cat"), duration_cast<seconds>(kDay), NotificationRepeat::HalfMonth);
    const auto lines = service.Describe();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Just Guessing — Have you tried Cat"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("(repeat: HalfMonth)"), std::string::npos);
    EXPECT_NE(lines[0].find("2023-11-1"), std::string::npos) << "one day after 2023-11-14 22:13 UTC";
}

TEST_F(LocalNotificationServiceTest, RepeatIntervalsInDays) {
    EXPECT_EQ(LocalNotificationService::Interval(NotificationRepeat::HalfMonth), duration_cast<seconds>(15 * kDay));
    EXPECT_EQ(LocalNotificationService::Interval(NotificationRepeat::Week), duration_cast<seconds>(7 * kDay));
    EXPECT_EQ(LocalNotificationService::Interval(NotificationRepeat::Day), duration_cast<seconds>(kDay));
    EXPECT_EQ(LocalNotificationService::Interval(NotificationRepeat::None), seconds(0));
}

TEST_F(LocalNotificationServiceTest, EachDataFolderHasItsOwnStore) {
    LocalNotificationService service;
    service.Schedule(Content("Pictavo", "a"), seconds(60), NotificationRepeat::None);
    const std::string other = testing::MakeTempDir("other");
    Files::SetPersistentDataPath(other);
    EXPECT_TRUE(service.Pending().empty());
    Files::SetPersistentDataPath(dataDir);
    EXPECT_EQ(service.Pending().size(), 1u);
    std::filesystem::remove_all(other);
}

} // namespace
} // namespace pictavo
