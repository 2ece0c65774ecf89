/*
 * Turns the save and the preferences into a Progress value and its code, and puts a decoded
 * Progress in their place. Current gathers the data and CurrentCode encodes it. Replace works in a
 * fixed order: it writes the kept copies, builds the new save data, settles which daily due time
 * stands, writes the save file and only then touches the preferences. A failure at or before the
 * save file therefore returns with the preferences as they were. Daily times travel as whole
 * minutes counted from kEpochSeconds. The two commands run the same steps on files and report on
 * the streams they are given.
 */
#include "game/services/ProgressTransfer.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/data/TextSize.h"
#include "game/menus/MusicManager.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/DateTimeBinary.h"

#include <algorithm>
#include <ostream>

namespace pictavo {
namespace {
using std::chrono::minutes;
constexpr int64_t kEpochSeconds = 1'767'225'600; // 2026-01-01 00:00 UTC
// The search for a free number stops below this, so 9,999 is the last number a kept copy can get.
constexpr int kKeptMost = 10'000;

// Nothing comes back when either the parse or the conversion yields nothing, so callers need a
// single test.
std::optional<Clock::TimePoint> TimeOfText(const std::string& text) {
    const auto binary = DateTimeBinary::Parse(text);
    return binary ? DateTimeBinary::FromBinary(*binary) : std::nullopt;
}

std::string TextOfMinute(int64_t minute) {
    return std::to_string(DateTimeBinary::ToBinary(ProgressTransfer::TimeOfMinute(minute)));
}

// A switch that was never stored is nothing rather than "on". The code then carries no value for
// it, and an import leaves the other device's own choice alone.
std::optional<bool> StoredSwitch(const char* key) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetInt(key, 1) == 1;
}

void StoreSwitch(const char* key, const std::optional<bool>& value) {
    if (value) PlayerPrefs::SetInt(key, *value ? 1 : 0);
}

// Accepts 1 to 64 characters out of a-z, 0-9, "_" and "-". Current applies it to category names
// and to the language alike, so "en" passes while "EN" or an empty text does not.
bool Spellable(const std::string& name) {
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
           });
}

// The daily record of this device: the preferences' due time and day, and the save's jump.
std::optional<ProgressDaily> DeviceDaily(const SaveManager& save) {
    // The due time decides whether there is a daily record at all: without a readable one the
    // stored day is ignored, and Replace falls back to one reward period from now.
    const auto due = TimeOfText(PlayerPrefs::GetString(DailyRewardManager::DailyRewardTimeKey, ""));
    if (!due) return std::nullopt;
    ProgressDaily daily;
    daily.day = PlayerPrefs::GetInt(DailyRewardManager::DailyRewardDayKey, 1);
    daily.dueMinute = ProgressTransfer::MinuteOf(*due);
    if (const auto& paid = save.saveData.dailyReward; paid && !paid->jumpedAt.empty()) {
        // The jump is taken over only when all three times can be read. With one missing, DueFor
        // could not choose between the two sides, so the record goes on with its plain due time.
        const auto at = TimeOfText(paid->jumpedAt), before = TimeOfText(paid->dueBeforeJump),
                   since = TimeOfText(paid->dueSinceJump);
        if (at && before && since)
            daily.jump = ProgressDaily::Jump{ProgressTransfer::MinuteOf(*at), ProgressTransfer::MinuteOf(*before),
                                             ProgressTransfer::MinuteOf(*since)};
    }
    return daily;
}

// Fills {0}, {1} and so on in order, the first occurrence of each; a mark missing from a
// translation is skipped. A value put in early is scanned for the later marks, so text the player
// entered belongs last, as Describe passes it.
std::string Format(std::string text, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), values[i]);
    }
    return text;
}

// The first number N for which neither kept file exists.
int FreeKeptNumber(const std::string& folder, const std::string& savePath) {
    // Both names must be free, so that one number always stands for a matching pair: with
    // progress-kept-1.txt gone but the save copy ending in .kept-1 still there, the answer is 2. 0
    // means that no number is left.
    for (int n = 1; n < kKeptMost; ++n)
        if (!Files::Exists(Files::Combine(folder, ProgressTransfer::kKeptStem + std::to_string(n) + ".txt")) &&
            !Files::Exists(savePath + ".kept-" + std::to_string(n)))
            return n;
    return 0;
}
} // namespace

// Rounding up keeps a due time from moving earlier on its way through a code: 61 seconds after the
// epoch becomes minute 2, and exactly 60 seconds stays minute 1. Times before the epoch give zero
// or negative minutes.
int64_t ProgressTransfer::MinuteOf(Clock::TimePoint time) {
    const auto since = time - Clock::TimePoint(std::chrono::seconds(kEpochSeconds));
    return std::chrono::ceil<minutes>(since).count();
}

Clock::TimePoint ProgressTransfer::TimeOfMinute(int64_t minute) {
    return Clock::TimePoint(std::chrono::seconds(kEpochSeconds)) + minutes(minute);
}

// With a jump at minute 10,000 and a reward period of 24 hours (1,440 minutes), the border is
// minute 8,560. A clock at 8,000 gets the due time from before the jump; a clock at 8,560 or later
// gets the one set since. Without a jump the clock does not matter.
int64_t ProgressTransfer::DueFor(const ProgressDaily& daily, const Timing& timing) {
    if (!daily.jump) return daily.dueMinute;
    // The bonus manager's rule: a clock more than a reward period before the jump has been put right.
    const bool before = timing.now < TimeOfMinute(daily.jump->atMinute) - timing.rewardPeriod;
    return before ? daily.jump->dueBeforeMinute : daily.jump->dueSinceMinute;
}

Progress ProgressTransfer::Current(const SaveManager& save) {
    Progress p;
    p.coins = save.saveData.coinsCount;
    for (const LevelInfoRef& info : save.saveData.levelsInfo) {
        if (!info) continue;
        if (!Spellable(info->directoryName)) {
            Log::Warning("Progress code: the category \"" + info->directoryName + "\" is no name the game writes; it is left out");
            continue;
        }
        // Missing revealed letters become an empty list, so after an import the category holds an
        // empty list where the old save had none.
        p.categories.push_back({info->directoryName, info->currentLevel, info->lettersOppened, info->isLettersRemoved,
                                info->revealedLettersIndex.value_or(std::vector<int32_t>{})});
    }
    p.daily = DeviceDaily(save);
    ProgressSettings& s = p.settings;
    // An unset language reads as empty text, which is not spellable, so it stays out of the code
    // just like a malformed one.
    if (const std::string language = PlayerPrefs::GetString(DataManager::LanguageKey, ""); Spellable(language))
        s.language = language;
    s.sounds = StoredSwitch(MusicManager::SoundsKey);
    s.music = StoredSwitch(MusicManager::MusicKey);
    s.vibrate = StoredSwitch(DataManager::VIBRATEPPSKEY);
    s.reducedMotion = StoredSwitch(DataManager::ReducedMotionKey);
    if (PlayerPrefs::HasKey(TextSize::Key)) s.textSize = TextSize::Stored();
    return p;
}

std::optional<std::string> ProgressTransfer::CurrentCode(const SaveManager& save, std::string* why) {
    return ProgressCode::Encode(Current(save), why);
}

ProgressTransfer::Result ProgressTransfer::Replace(SaveManager& save, const std::string& savePath, const Progress& code,
                                                   const Timing& timing) {
    Result result;
    const std::string folder = Files::PersistentDataPath();
    // Checked before anything is written, the kept copies included, because another running game
    // may own the folder.
    if (Files::PersistentDataHeldElsewhere() || !Files::MayWrite(savePath)) {
        result.problem = "another running game writes the data folder";
        return result;
    }
    // The current progress first, under one free number for both files.
    std::string why;
    const std::optional<std::string> current = CurrentCode(save, &why);
    const int n = FreeKeptNumber(folder, savePath);
    const std::string keptFile = kKeptStem + std::to_string(n) + ".txt";
    // A missing save file counts as empty text and needs no copy. A file that exists but cannot be
    // read gives nothing, and that stops the import, since the old save could not be kept.
    const std::optional<std::string> saveText = Files::Exists(savePath) ? Files::ReadAll(savePath) : std::string();
    // The order of the tests matters: the writes come last, so no kept file is begun without a
    // code, a free number and the old save's text. The save copy is written only when there is
    // text to keep.
    if (!current || n == 0 || !saveText || !Files::WriteAtomic(Files::Combine(folder, keptFile), ProgressCode::FileText(*current)) ||
        (!saveText->empty() && !Files::WriteAtomic(savePath + ".kept-" + std::to_string(n), *saveText))) {
        result.problem = "the current progress could not be kept aside" + (why.empty() ? std::string() : " (" + why + ")");
        Log::Error("Progress import: " + result.problem + "; nothing was changed");
        return result;
    }

    // The new data is built apart from the live save, which stays as it is until the whole record
    // is ready.
    DataToSave next(code.coins);
    for (const ProgressCategory& c : code.categories) {
        auto info = std::make_shared<LevelInfo>(c.name, c.currentLevel);
        info->lettersOppened = c.lettersOppened;
        info->isLettersRemoved = c.isLettersRemoved;
        info->revealedLettersIndex = c.revealedLettersIndex;
        next.levelsInfo.push_back(std::move(info));
    }
    // The daily bonus: the later of the two due times stands, with its day and its record.
    const std::optional<ProgressDaily> device = DeviceDaily(save);
    // Both sides are compared in minutes. On a device with no daily record, a clock at minute
    // 1,000 and a 24-hour period give 2,440: a code due at 2,000 loses and one due at 3,000 wins.
    const int64_t deviceDue = device ? DueFor(*device, timing) : MinuteOf(timing.now + timing.rewardPeriod);
    // Strictly later: on a tie the device's own record and day stay.
    result.dailyFromCode = code.daily && DueFor(*code.daily, timing) > deviceDue;
    // The device's record carries over unless the code's wins below; starting from fresh data
    // alone would drop it.
    next.dailyReward = save.saveData.dailyReward;
    if (result.dailyFromCode) {
        const ProgressDaily& d = *code.daily;
        // The due time that applies to the present clock is written as the next one. Both sides of
        // the jump go into the record as well, so the choice can still be made again if the clock
        // changes.
        const std::string due = TextOfMinute(DueFor(d, timing));
        DailyRewardPaid record{"", due, d.day};
        if (d.jump) {
            record.jumpedAt = TextOfMinute(d.jump->atMinute);
            record.dueBeforeJump = TextOfMinute(d.jump->dueBeforeMinute);
            record.dueSinceJump = TextOfMinute(d.jump->dueSinceMinute);
        }
        next.dailyReward = record;
    }
    // Save works on the live data, so the new data has to go in before the write. This copy puts
    // the old data back if the write fails, so memory does not run ahead of the file.
    const DataToSave before = save.saveData;
    save.saveData = next;
    if (!save.Save(savePath)) {
        save.saveData = before;
        result.problem = "the save file could not be written";
        return result;
    }
    // From here on the new save is on disk, and the preferences follow it. The due time and day
    // are set together and match the save's record; when the device's due time stands, neither is
    // touched.
    if (result.dailyFromCode) {
        PlayerPrefs::SetString(DailyRewardManager::DailyRewardTimeKey, next.dailyReward->nextRewardTime);
        PlayerPrefs::SetInt(DailyRewardManager::DailyRewardDayKey, code.daily->day);
    }
    const ProgressSettings& s = code.settings;
    // A setting the code does not carry leaves this device's value as it is.
    if (s.language) PlayerPrefs::SetString(DataManager::LanguageKey, *s.language);
    StoreSwitch(MusicManager::SoundsKey, s.sounds);
    StoreSwitch(MusicManager::MusicKey, s.music);
    StoreSwitch(DataManager::VIBRATEPPSKEY, s.vibrate);
    StoreSwitch(DataManager::ReducedMotionKey, s.reducedMotion);
    if (s.textSize) PlayerPrefs::SetInt(TextSize::Key, *s.textSize);
    PlayerPrefs::Save();
    result.replaced = true;
    result.keptAs = keptFile;
    Log::Info("Progress import: " + std::to_string(code.coins) + " coins and " + std::to_string(code.categories.size()) +
              " categories replace this device's; the previous progress is kept as " + keptFile +
              (saveText->empty() ? std::string() : " and " + savePath + ".kept-" + std::to_string(n)) +
              (result.dailyFromCode ? "; the code's daily bonus due time is later and is taken"
                                    : "; this device's daily bonus due time is kept"));
    return result;
}

std::string ProgressTransfer::Describe(const CodeError& error) {
    // Looks up the label in the language played, then fills its marks; messages without marks pass
    // no values and come back unchanged.
    const auto say = [](ElementType key, const char* english, std::vector<std::string> values = {}) {
        return Format(DataManager::LocalizedOr(key, english), values);
    };
    // Turned into text up front because several cases share them; the cases that name no position
    // leave them unused.
    const std::string group = std::to_string(error.at.group), place = std::to_string(error.at.character);
    switch (error.problem) {
    case CodeProblem::None: return {};
    case CodeProblem::Empty: return say(ElementType::code_field_hint, "Type or paste a code");
    case CodeProblem::TooLong: return say(ElementType::code_too_long, "This is far too long to be a progress code");
    case CodeProblem::NotOurs:
        return say(ElementType::code_not_ours, "This is not a Pictavo progress code (those begin with PV)");
    case CodeProblem::BadCharacter:
        return say(ElementType::code_bad_character, "Group {0}, character {1}: \"{2}\" is never used in a code",
                   {group, place, error.character});
    case CodeProblem::NewerVersion:
        return say(ElementType::code_newer, "This code comes from a newer Pictavo: update the game, then try again");
    case CodeProblem::Truncated:
        return say(ElementType::code_truncated, "This code is cut short: it has {0} of its {1} characters",
                   {std::to_string(error.got), std::to_string(error.expected)});
    case CodeProblem::ExtraCharacters:
        return say(ElementType::code_extra, "This code runs on: it should end after {0} characters",
                   {std::to_string(error.expected)});
    case CodeProblem::Typo:
        return say(ElementType::code_typo, "Check group {0}, character {1}: \"{2}\" looks mistyped",
                   {group, place, error.character});
    case CodeProblem::Swapped:
        return say(ElementType::code_swapped, "Check group {0}: character {1} and the next look swapped", {group, place});
    case CodeProblem::Typos: return say(ElementType::code_typos, "This code has more than one typo: check it again");
    case CodeProblem::Damaged: return say(ElementType::code_damaged, "This code can't be read as progress");
    }
    return {};
}

namespace {
std::string SavePathOfFolder() { return Files::Combine(Files::PersistentDataPath(), DataManager::SaveFileName); }

// The reward period is the sum of the three configured parts: 23 hours, 30 minutes and 0 seconds
// would give 23.5 hours. The clock is read once here, so all of Replace judges by the same moment.
ProgressTransfer::Timing TimingOfConfig() {
    const auto& daily = GameConfig::Get().daily;
    return {Clock::Now(), std::chrono::hours(daily.rewardHours) + std::chrono::minutes(daily.rewardMinutes) +
                              std::chrono::seconds(daily.rewardSeconds)};
}
} // namespace

// The code goes to `out` only after the file has been written, so a printed code means that the
// file exists too. Nothing in the save or the preferences is changed.
int ProgressTransfer::ExportCommand(const std::string& file, std::ostream& out, std::ostream& err) {
    const SaveManager save(SavePathOfFolder(), GameConfig::Get().startCoins);
    std::string why;
    const std::optional<std::string> code = CurrentCode(save, &why);
    if (!code) {
        err << "pictavo: the progress could not be written as a code: " << why << "\n";
        return 1;
    }
    if (!Files::WriteAtomic(file, ProgressCode::FileText(*code))) {
        err << "pictavo: could not write " << file << "\n";
        return 1;
    }
    out << *code << "\n";
    return 0;
}

// The text is read and decoded before the save is loaded, so a missing file or a bad code ends
// with 1 before Replace is reached. Replace then makes its own checks on the data folder.
int ProgressTransfer::ImportCommand(const std::string& file, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> text = Files::Exists(file) ? Files::ReadAll(file) : std::nullopt;
    if (!text) {
        err << "pictavo: cannot read " << file << "\n";
        return 1;
    }
    const DecodedProgress decoded = Read(*text);
    if (!decoded.progress) {
        err << "pictavo: " << file << ": " << Describe(decoded.error) << "; nothing was changed\n";
        return 1;
    }
    SaveManager save(SavePathOfFolder(), GameConfig::Get().startCoins);
    const Result result = Replace(save, SavePathOfFolder(), *decoded.progress, TimingOfConfig());
    if (!result.replaced) {
        err << "pictavo: nothing was changed: " << result.problem << "\n";
        return 1;
    }
    // The result holds only the kept file's name; the folder is joined on here so the player can
    // find it.
    out << "Progress imported: " << decoded.progress->coins << " coins, " << decoded.progress->categories.size()
        << " categories; the previous progress is kept as "
        << Files::Combine(Files::PersistentDataPath(), result.keptAs) << "\n";
    return 0;
}

} // namespace pictavo
