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
        return;
    }
    CorrectWrongClock();
    if (CanRewardNow()) {
        const int day = dailyRewardDay();
        showDailyReward(day);
        PayDueBonus(day);
    }
    if (double_DailyRewrard_button) double_DailyRewrard_button->onClick.Add([this] { OnDoubleDailyReward(); });
}

void DailyRewardManager::PayDueBonus(int day) {
    const Clock::TimePoint next = Clock::Now() + RewardPeriod();
    // One write of the save file pays the bonus and marks it paid: it holds the coins together with
    // the due time they were paid for and the next due time and day. The preferences follow, the day
    // before the due time: until the due time is written it still names the bonus paid, which is how
    // the next launch knows to finish the job (BringPrefsInLineWithSave).
    if (SaveManager* save = SaveStore())
        save->saveData.dailyReward = DailyRewardPaid{PlayerPrefs::GetString(DailyRewardTimeKey, ""),
                                                     std::to_string(DateTimeBinary::ToBinary(next)), day + 1};
    GiveDailyReward(day);
    setDailyRewardDay(day + 1);
    SaveNextRewardTime(next);
}

void DailyRewardManager::BringPrefsInLineWithSave() {
    const SaveManager* save = SaveStore();
    if (!save || !save->saveData.dailyReward || !PlayerPrefs::HasKey(DailyRewardTimeKey)) return;
    const DailyRewardPaid& paid = *save->saveData.dailyReward;
    if (PlayerPrefs::GetString(DailyRewardTimeKey, "") != paid.paidFor) return;
    Log::Warning("Daily reward: the last bonus was paid but the game stopped before marking it; the "
                 "preferences are brought in line with the save file");
    setDailyRewardDay(paid.nextDay);
    PlayerPrefs::SetString(DailyRewardTimeKey, paid.nextRewardTime);
    PlayerPrefs::Save();
}

void DailyRewardManager::CorrectWrongClock() {
    const Clock::TimePoint now = Clock::Now();
    const Clock::TimePoint due = GetNextRewardTime();
    // The due time the last bonus set counts again once the clock agrees with it (within one
    // period): a clock set back, corrected below, and then put right again brings no bonus early.
    if (const auto set = DueTimeSetByLastBonus(); set && *set > due && *set - now <= RewardPeriod()) {
        SaveNextRewardTime(*set);
        Log::Info("Daily reward: the clock agrees with the last bonus again; next bonus at " + DateText(*set));
        return;
    }
    // A bonus paid by this clock sets its successor at most one period ahead. Further ahead, the clock
    // was ahead when it was paid and has been put right, or it has been set back since: either way
    // the next bonus comes one period from now, not after the whole jump. (A clock set back and
    // forth again can thus bring a bonus early; a clock put right cannot be told from it.)
    if (due - now <= RewardPeriod()) return;
    SaveNextRewardTime(now + RewardPeriod());
    Log::Info("Daily reward: the clock is earlier than the last bonus; next bonus at " + DateText(now + RewardPeriod()) +
              " instead of " + DateText(due));
}

std::optional<Clock::TimePoint> DailyRewardManager::DueTimeSetByLastBonus() {
    const SaveManager* save = SaveStore();
    if (!save || !save->saveData.dailyReward) return std::nullopt;
    const auto binary = DateTimeBinary::Parse(save->saveData.dailyReward->nextRewardTime);
    return binary ? DateTimeBinary::FromBinary(*binary) : std::nullopt;
}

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
    PlayerPrefs::SetString(DailyRewardTimeKey, std::to_string(DateTimeBinary::ToBinary(time)));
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
