#include "game/services/DailyRewardManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/menus/MusicManager.h"
#include "game/services/AdsManager.h"
#include "game/services/DateTimeBinary.h"

namespace pictavo {
namespace {
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

std::string DateText(Clock::TimePoint t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}
} // namespace

void DailyRewardManager::Awake() {
    // A reloaded scene brought a second manager: it goes, with its panel, and does nothing else.
    registered_ = RegisterInstance();
}

void DailyRewardManager::Start() {
    if (registered_) CheckAtLaunch();
}

void DailyRewardManager::CheckAtLaunch() {
    BringPrefsInLineWithSave();
    if (!PlayerPrefs::HasKey(DailyRewardTimeKey)) {
        // First launch: the first bonus falls due one reward period from now.
        ResetNextRewardTime();
        setDailyRewardDay(1);
        RecordFirstDueTime();
        return;
    }
    TakeTheClocksDueTime();
    const bool late = TimeUntilNextReward() < -RefreshPeriod();
    if (CanRewardNow()) {
        const int day = dailyRewardDay();
        showDailyReward(day);
        PayDueBonus(day, late);
    }
    if (double_DailyRewrard_button) double_DailyRewrard_button->onClick.Add([this] { OnDoubleDailyReward(); });
}

void DailyRewardManager::PayDueBonus(int day, bool late) {
    const Clock::TimePoint now = Clock::Now();
    const std::string next = BinaryText(now + RewardPeriod());
    // One write of the save file pays the bonus and marks it paid: it holds the coins together with
    // the due time they were paid for and the next due time and day. The preferences follow, the day
    // before the due time: until the due time is written it still names the bonus paid, which is how
    // the next launch knows to finish the job (BringPrefsInLineWithSave).
    if (SaveManager* save = SaveStore()) {
        DailyRewardPaid paid{PlayerPrefs::GetString(DailyRewardTimeKey, ""), next, day + 1};
        const std::optional<Jump> jump = LastJump();
        if (late && (!jump || !BeforeJump(*jump, now))) {
            // Late, on a clock that may be far ahead: the due time it had before is kept for when
            // it is put right.
            paid.jumpedAt = BinaryText(now);
            paid.dueBeforeJump = BinaryText(GetNextRewardTime());
            paid.dueSinceJump = next;
        } else if (jump) {
            // On time, or late on a clock already put right after a jump: its side of the jump goes on.
            const bool before = BeforeJump(*jump, now);
            paid.jumpedAt = BinaryText(jump->at);
            paid.dueBeforeJump = before ? next : BinaryText(jump->dueBefore);
            paid.dueSinceJump = before ? BinaryText(jump->dueSince) : next;
        }
        save->saveData.dailyReward = paid;
    }
    GiveDailyReward(day);
    setDailyRewardDay(day + 1);
    SaveNextRewardTime(now + RewardPeriod());
}

void DailyRewardManager::BringPrefsInLineWithSave() {
    const SaveManager* save = SaveStore();
    if (!save || !save->saveData.dailyReward || !PlayerPrefs::HasKey(DailyRewardTimeKey)) return;
    const DailyRewardPaid& paid = *save->saveData.dailyReward;
    if (paid.paidFor.empty() || PlayerPrefs::GetString(DailyRewardTimeKey, "") != paid.paidFor) return;
    // A clock put right after a bonus paid late takes the due time from before it, which is the one
    // that bonus was paid for: the preferences hold it on purpose (only the day may be behind).
    if (const std::optional<Jump> jump = LastJump();
        jump && BeforeJump(*jump, Clock::Now()) && GetNextRewardTime() == jump->dueBefore) {
        if (dailyRewardDay() != paid.nextDay) setDailyRewardDay(paid.nextDay);
        return;
    }
    Log::Warning("Daily reward: the last bonus was paid but the game stopped before marking it; the "
                 "preferences are brought in line with the save file");
    setDailyRewardDay(paid.nextDay);
    PlayerPrefs::SetString(DailyRewardTimeKey, paid.nextRewardTime);
    PlayerPrefs::Save();
}

// The save keeps the first due time as a bonus record of its own (none paid for it yet), so that a
// clock set back before the first bonus waits for it too. It goes to the file with the save's next
// write (the game writes it when it is paused or quits).
void DailyRewardManager::RecordFirstDueTime() {
    if (SaveManager* save = SaveStore())
        save->saveData.dailyReward = DailyRewardPaid{"", PlayerPrefs::GetString(DailyRewardTimeKey, ""), 1};
}

void DailyRewardManager::TakeTheClocksDueTime() {
    const Clock::TimePoint now = Clock::Now();
    const Clock::TimePoint due = GetNextRewardTime();
    const SaveManager* save = SaveStore();
    if (save && !save->saveData.dailyReward) {
        // No record of the bonus that set the due time (a save from before the records, or one
        // lost): it may have been paid by a clock far ahead, so a due time further ahead than a bonus
        // paid now would set waits one reward period from now instead.
        if (due - now <= RewardPeriod()) return;
        SaveNextRewardTime(now + RewardPeriod());
        Log::Info("Daily reward: the clock is earlier than the last bonus, of which the save keeps no record; next "
                  "bonus at " + DateText(now + RewardPeriod()) + " instead of " + DateText(due));
        return;
    }
    if (const std::optional<Jump> jump = LastJump()) {
        const bool before = BeforeJump(*jump, now);
        const Clock::TimePoint wanted = before ? jump->dueBefore : jump->dueSince;
        if (wanted != due) {
            SaveNextRewardTime(wanted);
            Log::Info(std::string("Daily reward: the clock is ") +
                      (before ? "earlier than the bonus paid late at " : "back at the bonus paid late at ") +
                      DateText(jump->at) + "; next bonus at " + DateText(wanted));
            return;
        }
    }
    if (due - now > RewardPeriod())
        Log::Info("Daily reward: the clock is earlier than the last bonus; next bonus still at " + DateText(due));
}

bool DailyRewardManager::BeforeJump(const Jump& jump, Clock::TimePoint now) const {
    return now < jump.at - RewardPeriod();
}

std::optional<DailyRewardManager::Jump> DailyRewardManager::LastJump() {
    const SaveManager* save = SaveStore();
    if (!save || !save->saveData.dailyReward || save->saveData.dailyReward->jumpedAt.empty()) return std::nullopt;
    const DailyRewardPaid& paid = *save->saveData.dailyReward;
    const auto read = [](const std::string& text) {
        const auto binary = DateTimeBinary::Parse(text);
        return binary ? DateTimeBinary::FromBinary(*binary) : std::nullopt;
    };
    const auto at = read(paid.jumpedAt), before = read(paid.dueBeforeJump), since = read(paid.dueSinceJump);
    if (!at || !before || !since) {
        Log::Warning("Daily reward: the save file's jump of the clock holds no time we wrote; it is left out");
        return std::nullopt;
    }
    return Jump{*at, *before, *since};
}

std::string DailyRewardManager::BinaryText(Clock::TimePoint time) { return std::to_string(DateTimeBinary::ToBinary(time)); }

SaveManager* DailyRewardManager::SaveStore() {
    DataManager* data = DataManager::Instance();
    return data ? data->saveInstance() : nullptr;
}

Clock::TimePoint::duration DailyRewardManager::RewardPeriod() const {
    return hours(rewardHours) + minutes(rewardMinutes) + seconds(rewardSeconds);
}

Clock::TimePoint::duration DailyRewardManager::RefreshPeriod() const {
    return hours(refreshHours) + minutes(refreshMinutes) + seconds(refreshSeconds);
}

Clock::TimePoint DailyRewardManager::GetNextRewardTime() const {
    const std::string text = PlayerPrefs::GetString(DailyRewardTimeKey, "");
    if (text.empty()) return Clock::Now();
    const auto binary = DateTimeBinary::Parse(text);
    const auto time = binary ? DateTimeBinary::FromBinary(*binary) : std::nullopt;
    if (!time) {
        Log::Warning(std::string("Daily reward: \"") + DailyRewardTimeKey + "\" holds no time we wrote; read as now");
        return Clock::Now();
    }
    return *time;
}

int DailyRewardManager::dailyRewardDay() const { return PlayerPrefs::GetInt(DailyRewardDayKey, 1); }

void DailyRewardManager::setDailyRewardDay(int day) { PlayerPrefs::SetInt(DailyRewardDayKey, day); }

bool DailyRewardManager::CanRewardNow() {
    const auto until = TimeUntilNextReward();
    const int day = dailyRewardDay();
    // Came back after the grace period, or past the last day of the streak: start over at day 1.
    // A day below 1 can only come from a value we did not write; it restarts the streak too.
    if (until < -RefreshPeriod() || day >= 7 || day < 1) setDailyRewardDay(1);
    return until <= Clock::TimePoint::duration::zero();
}

Color DailyRewardManager::AmountColor(int day, bool reached, Color diskColor) const {
    if (reached && day < int(dayTextColor.size())) return dayTextColor[size_t(day)];
    if (!reached && offDayTextColor) return *offDayTextColor;
    return diskColor;
}

void DailyRewardManager::showDailyReward(int day) {
    if (dailyRewardUI) dailyRewardUI->SetActive(true);
    if (int(dayImages.size()) < kStreakDays || int(dayColor.size()) < kStreakDays)
        Log::Error("Daily reward panel: six day images and six day colours are needed; the missing days are not drawn");
    for (int i = 0; i < kStreakDays && i < int(dayImages.size()); ++i) {
        Image* dayImage = dayImages[size_t(i)];
        if (!dayImage) continue;
        const bool reached = i <= day - 1;
        const Color color = reached && i < int(dayColor.size()) ? dayColor[size_t(i)] : offDayColor;
        dayImage->color = color;
        GameObject* object = dayImage->gameObject();
        if (auto* icon = object->GetChild(1) ? object->GetChild(1)->GetComponent<Image>() : nullptr)
            icon->color = reached ? Color::White() : offDayColor;
        if (auto* label = object->GetChild(2) ? object->GetChild(2)->GetComponent<Text>() : nullptr)
            label->color = AmountColor(i, reached, color);
    }
    for (size_t i = 0; i < todayMarks.size(); ++i)
        if (todayMarks[i]) todayMarks[i]->SetActive(int(i) == day - 1);
}

void DailyRewardManager::Credit(int coins) {
    DataManager* data = DataManager::Instance();
    if (!data) {
        Log::Error("Daily reward: no game data service; " + std::to_string(coins) + " coins could not be paid");
        return;
    }
    data->EarnCoins(coins);
    data->SaveBalance();
}

void DailyRewardManager::GiveDailyReward(int rewardDay) { Credit(RewardFor(rewardDay)); }

void DailyRewardManager::ResetNextRewardTime() { SaveNextRewardTime(Clock::Now() + RewardPeriod()); }

void DailyRewardManager::SaveNextRewardTime(Clock::TimePoint time) {
    PlayerPrefs::SetString(DailyRewardTimeKey, BinaryText(time));
    PlayerPrefs::Save();
}

void DailyRewardManager::OnDoubleDailyReward() {
    if (auto* ads = AdsManager::Instance()) ads->ShowRewardVideoAd(AdCallType::DOUBLE_DAILY_REWARD);
    else Log::Error("Daily reward: no ads manager; the doubling video cannot be shown");
}

void DailyRewardManager::DoubleDailyReward() {
    Credit(RewardFor(dailyRewardDay()));
    if (auto* music = MusicManager::instance()) music->PlaySound("coins");
}

} // namespace pictavo
