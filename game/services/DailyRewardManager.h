#pragma once
// The daily bonus: once a day, at launch, a coin bonus that grows over a six-day streak (10, 15, 20,
// 25, 30, 35), shown on the daily reward panel, with a button that pays it again for a rewarded
// video. The due time and the streak day live in the preferences store, and the save file records
// the last bonus paid with the coins it paid, so a crash between the two never pays a bonus twice;
// every moment comes from the engine's wall clock (Clock::Now), so a clock offset moves it.
#include "engine/Math.h"
#include "engine/Singleton.h"
#include "engine/Time.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace pictavo {

class Button;
class GameObject;
class Image;
class SaveManager;

class DailyRewardManager : public Singleton_DDOL<DailyRewardManager> {
public:
    static constexpr const char* DailyRewardTimeKey = "Daily_Reward_Time";
    static constexpr const char* DailyRewardDayKey = "DailyReward_Key";
    static constexpr int kStreakDays = 6;

    GameObject* dailyRewardUI = nullptr;
    int rewardHours = 24, rewardMinutes = 0, rewardSeconds = 0;
    int refreshHours = 24, refreshMinutes = 0, refreshSeconds = 0;
    // One per streak day; each has at least three children: the second an image (the day's icon),
    // the third a text label.
    std::vector<Image*> dayImages;
    std::vector<Color> dayColor;
    Color offDayColor = Color::FromBytes(0xCF, 0xCB, 0xE0);
    // The colours of the days' amounts, which sit on the card rather than on their disk: a darker
    // shade of each day's colour reads there. Without them an amount takes its disk's colour.
    std::vector<Color> dayTextColor;
    std::optional<Color> offDayTextColor;
    // Optional, one per streak day: a mark shown behind the day being paid, hidden on the others.
    std::vector<GameObject*> todayMarks;
    Button* double_DailyRewrard_button = nullptr;

    // The registered manager (its own lookup), or nothing.

    void Awake() override;
    void Start() override;

    // The due time of the next bonus; now when the key is absent, empty or unreadable.
    Clock::TimePoint NextRewardTime() const { return GetNextRewardTime(); }
    Clock::TimePoint GetNextRewardTime() const;
    Clock::TimePoint::duration TimeUntilNextReward() const { return GetNextRewardTime() - Clock::Now(); }
    int dailyRewardDay() const;
    void setDailyRewardDay(int day);

    bool CanRewardNow();
    void showDailyReward(int day);
    void GiveDailyReward(int rewardDay);
    void ResetNextRewardTime();
    void SaveNextRewardTime(Clock::TimePoint time);
    void OnDoubleDailyReward();
    void DoubleDailyReward();

    // The bonus of a streak day: 5 × day + 5.
    static int RewardFor(int day) { return 5 * day + 5; }

private:
    // What the amount of day `day` (from 0) is drawn in.
    Color AmountColor(int day, bool reached, Color diskColor) const;
    // The launch check: first launch, or a due bonus paid and shown.
    void CheckAtLaunch();
    // Pays the bonus of `day` and moves the streak on; see the .cpp for the order of the writes.
    void PayDueBonus(int day, bool late);
    // A bonus whose payment reached the save file but not the preferences is marked taken now.
    void BringPrefsInLineWithSave();

    // The clock cannot be trusted: set back, it must wait for the due time it had; far ahead and then
    // put right, it must not wait for the whole jump. The two look alike but for one thing: a clock
    // far ahead pays its bonus late (after the grace period). So the last bonus paid late is kept as
    // a jump, with the due time from before it and the one since: a clock more than a reward period
    // before the jump has been put right (or set back further) and takes the due time from before;
    // any other clock the one since. With no jump there is one due time, which no clock set back
    // brings forward (the first launch records the first one). A save with no record at all cannot
    // tell: a due time more than a period ahead is brought back to one period from now.
    struct Jump {
        Clock::TimePoint at, dueBefore, dueSince;
    };
    void TakeTheClocksDueTime();
    void RecordFirstDueTime();
    bool BeforeJump(const Jump& jump, Clock::TimePoint now) const;
    static std::optional<Jump> LastJump();
    static std::string BinaryText(Clock::TimePoint time);
    static SaveManager* SaveStore();
    Clock::TimePoint::duration RewardPeriod() const;
    Clock::TimePoint::duration RefreshPeriod() const;
    static void Credit(int coins);

    bool registered_ = false;
};

} // namespace pictavo
