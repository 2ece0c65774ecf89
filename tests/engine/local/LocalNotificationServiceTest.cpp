#include "engine/local/LocalNotificationService.h"
#include "engine/local/Toast.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <set>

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
    EXPECT_TRUE(Log::Contains("notifications.json could not be read (", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("); moved aside as notifications.json.corrupt, no reminders pending", LogLevel::Error));
    EXPECT_EQ(Files::ReadAll(LocalNotificationService::FilePath() + ".corrupt").value_or(""), "{ not json");
    service.Schedule(Content("Pictavo", "a"), seconds(60), NotificationRepeat::None);
    EXPECT_EQ(LocalNotificationService().Pending().size(), 1u);
}

TEST_F(LocalNotificationServiceTest, AFileNestedTooDeepIsMovedAsideAndTheStoreStartsEmpty) {
    const size_t depth = 1'000'000;
    const std::string text = R"({"nextId": 2, "pending": [{"id": 1, "title": )" + std::string(depth, '[') +
                             std::string(depth, ']') + R"(, "body": "b", "fireAt": 1800000000}]})";
    Files::WriteAtomic(LocalNotificationService::FilePath(), text);
    LocalNotificationService service;
    service.Initialize();
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_TRUE(Log::Contains("notifications.json could not be read (it nests deeper than 64 levels); moved aside as "
                              "notifications.json.corrupt",
                              LogLevel::Error));
    EXPECT_EQ(Files::ReadAll(LocalNotificationService::FilePath() + ".corrupt").value_or(""), text);
}

TEST_F(LocalNotificationServiceTest, AByteThatIsNotUtf8CostsOneCharacterAndTheOriginalIsKeptAside) {
    const auto now = duration_cast<seconds>(Clock::Now().time_since_epoch()).count();
    const std::string text = "{\"nextId\": 5, \"pending\": [{\"id\": 4, \"title\": \"Caf\xE9\", \"body\": \"b\", \"fireAt\": " +
                             std::to_string(now + 60) + "}]}";
    Files::WriteAtomic(LocalNotificationService::FilePath(), text);
    LocalNotificationService service;
    service.Initialize();
    const auto pending = service.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].content.title, "Caf\uFFFD");
    EXPECT_EQ(pending[0].id, 4);
    EXPECT_TRUE(Log::Contains("notifications.json: 1 byte sequence that is not UTF-8 reads as U+FFFD; the original is "
                              "kept as notifications.json.corrupt",
                              LogLevel::Warning));
    EXPECT_EQ(Files::ReadAll(LocalNotificationService::FilePath() + ".corrupt").value_or(""), text);
    // The next write stores the reminder as it now reads.
    service.Schedule(Content("Pictavo", "a"), seconds(120), NotificationRepeat::None);
    EXPECT_EQ(LocalNotificationService().Pending().front().content.title, "Caf\uFFFD");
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

TEST_F(LocalNotificationServiceTest, IdentifiersAtTheTopOfTheirRangeAreNumberedAgainInsteadOfOverflowing) {
    constexpr int64_t kLast = std::numeric_limits<int>::max();
    const auto now = duration_cast<seconds>(Clock::Now().time_since_epoch()).count();
    auto entry = [&](int64_t id) {
        return nlohmann::json{{"id", id}, {"title", "t"}, {"body", "b"}, {"fireAt", now + 60}, {"repeat", "None"}};
    };
    struct Case {
        const char* what;
        nlohmann::json root;
    };
    const std::vector<Case> cases = {
        {"a pending reminder holds the last identifier", {{"pending", {entry(kLast), entry(7)}}}},
        {"the next identifier is the last one", {{"nextId", kLast}, {"pending", {entry(3)}}}},
        {"the next identifier is past the last one", {{"nextId", kLast + 1}, {"pending", {entry(3)}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearTail();
        Files::WriteAtomic(LocalNotificationService::FilePath(), c.root.dump());
        LocalNotificationService service;
        service.Initialize();
        const int a = service.Schedule(Content("Pictavo", "a"), seconds(60), NotificationRepeat::None);
        const int b = service.Schedule(Content("Pictavo", "b"), seconds(60), NotificationRepeat::None);
        auto ids = [](const std::vector<PendingNotification>& pending) {
            std::vector<int> out;
            for (const auto& n : pending) out.push_back(n.id);
            return out;
        };
        const std::vector<int> pending = ids(service.Pending());
        ASSERT_EQ(pending.size(), size_t(c.root["pending"].size() + 2));
        EXPECT_EQ(std::set<int>(pending.begin(), pending.end()).size(), pending.size()) << "identifiers stay unique";
        EXPECT_TRUE(std::all_of(pending.begin(), pending.end(), [](int id) { return id > 0; }));
        EXPECT_EQ(pending[pending.size() - 2], a);
        EXPECT_EQ(pending.back(), b);
        EXPECT_TRUE(Log::Contains("start over from 1", LogLevel::Warning));
        // The new numbers are what the next start reads.
        LocalNotificationService restarted;
        EXPECT_EQ(ids(restarted.Pending()), pending);
        const int c3 = restarted.Schedule(Content("Pictavo", "c"), seconds(60), NotificationRepeat::None);
        EXPECT_GT(c3, 0);
        EXPECT_EQ(std::count(pending.begin(), pending.end(), c3), 0);
    }
}

TEST_F(LocalNotificationServiceTest, NumbersOutsideTheirRangeInTheFileAreRefused) {
    const auto now = duration_cast<seconds>(Clock::Now().time_since_epoch()).count();
    auto entry = [&](int64_t id, int64_t fireAt) {
        return nlohmann::json{{"id", id}, {"title", "t"}, {"body", std::to_string(id)}, {"fireAt", fireAt}};
    };
    constexpr int64_t kStartOf2262 = 9'214'646'400;
    const nlohmann::json root = {{"nextId", int64_t(1) << 40}, {"pending", {
        entry(int64_t(1) << 40, now + 60),     // an identifier that does not fit
        entry(0, now + 60),
        entry(-5, now + 60),
        entry(4, now + 60),                    // fine
        entry(5, 10'000'000'000),              // 2286: past what the clock can count
        entry(6, 13'569'465'600),              // 2400
        entry(7, kStartOf2262 - 1),            // the last second of 2261: still fine
    }}};
    Files::WriteAtomic(LocalNotificationService::FilePath(), root.dump());
    LocalNotificationService service;
    const auto pending = service.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, 4);
    EXPECT_EQ(pending[1].id, 7);
    EXPECT_EQ(pending[1].fireAt, Clock::TimePoint{seconds(kStartOf2262 - 1)});
    EXPECT_EQ(Log::Count("is incomplete and was dropped"), 5);
    EXPECT_TRUE(Log::Contains("next reminder number", LogLevel::Warning));
    EXPECT_EQ(service.Schedule(Content("n", "b"), seconds(1), NotificationRepeat::None), 8);
}

TEST_F(LocalNotificationServiceTest, TwoRemindersOfOneNumberInTheFileAreToldApart) {
    const auto now = duration_cast<seconds>(Clock::Now().time_since_epoch()).count();
    auto entry = [&](int id, const char* body) {
        return nlohmann::json{{"id", id}, {"title", "t"}, {"body", body}, {"fireAt", now + 60}, {"repeat", "Day"}};
    };
    const nlohmann::json root = {{"nextId", 2}, {"pending", {entry(1, "a"), entry(1, "b"), entry(2, "c")}}};
    Files::WriteAtomic(LocalNotificationService::FilePath(), root.dump());
    LocalNotificationService service;
    const auto pending = service.Pending();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].id, 1);
    EXPECT_EQ(pending[1].content.body, "b");
    EXPECT_EQ(pending[1].id, 3);
    EXPECT_EQ(pending[2].id, 2);
    EXPECT_TRUE(Log::Contains("had the same number", LogLevel::Warning));
    EXPECT_EQ(service.Schedule(Content("n", "d"), seconds(1), NotificationRepeat::None), 4);
}

TEST_F(LocalNotificationServiceTest, ATimePastTheClocksRangeIsNeverScheduledOrReachedByARepeat) {
    LocalNotificationService service;
    struct Case { const char* what; seconds delay; };
    const std::vector<Case> cases = {
        {"three hundred years", duration_cast<seconds>(300 * 365 * kDay)},
        {"the largest delay there is", seconds(std::numeric_limits<int64_t>::max())},
        {"before 1970", seconds(std::numeric_limits<int64_t>::min())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearTail();
        EXPECT_EQ(service.Schedule(Content("Pictavo", "far"), c.delay, NotificationRepeat::HalfMonth), 0);
        EXPECT_TRUE(service.Pending().empty());
        EXPECT_TRUE(Log::Contains("was not scheduled", LogLevel::Error));
    }
    // A repeating reminder in the last days the clock can count: shown, then it has nowhere to go.
    const Clock::TimePoint lastDays{seconds(9'214'646'400) - 10 * kDay};
    Clock::Freeze(lastDays);
    ASSERT_GT(service.Schedule(Content("Pictavo", "last"), duration_cast<seconds>(kDay), NotificationRepeat::HalfMonth), 0);
    Clock::Freeze(lastDays + 2 * kDay);
    service.Initialize();
    EXPECT_EQ(Log::Count("Toast: Pictavo\nlast"), 1);
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_TRUE(Log::Contains("would next fall due after", LogLevel::Warning));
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
    // The one due last is shown, alone: the strip goes after its few seconds, not after one per
    // reminder missed; the other is in the log.
    EXPECT_EQ(Toast::Current(), "Pictavo\nevery 15 days");
    EXPECT_EQ(Toast::Queued(), 0);
    EXPECT_TRUE(Log::Contains("A reminder fell due while the game was closed: Pictavo / once"));
    const auto pending = service.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].content.body, "every 15 days");
    EXPECT_EQ(pending[0].fireAt, start + 2 * kDay + 15 * kDay);
    EXPECT_EQ(pending[1].content.body, "later");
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
