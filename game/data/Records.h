#pragma once
// The plain records of the catalogue and of the saved progress, with their JSON mapping under exactly
// the field names of the language files and of "saves.json".
#include "engine/Math.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace pictavo {

enum class GameType : int32_t { Default = 0, Pixel = 1, Erasure = 2, Planks = 3, ImageText = 4, none = 5 };

// Keys of the localized labels. 0..23 are the first set (11 is reserved and unused); the later
// keys name the texts our own screens need.
enum class ElementType : int32_t {
    play_button = 0, info_button = 1, quit_button = 2, back_button = 3, info_text = 4, locked_text = 5,
    reveal_a_letter = 6, remove_letters = 7, get_an_answer = 8, get_coins = 9, watch_ad_button = 10,
    reserved_11 = 11,
    continue_button = 12, back_to_menu_button = 13, level_complete_header = 14, rate_text = 15, rate = 16,
    never = 17, later = 18, gdpr_consent_button = 19, personalized_ads_button = 20, ads_dialog = 21, yes = 22,
    no = 23,
    settings_title = 24, sound_label = 25, vibrate_label = 26, taptic_label = 27, on_label = 28, off_label = 29,
    privacy_button = 30, solve_n_puzzles = 31, earn_n_coins = 32, use_price = 33, solve_puzzle_title = 34,
    remove_letters_title = 35, reveal_letter_title = 36, language_title = 37, categories_title = 38,
    view_button = 39, daily_bonus_title = 40, day_n = 41, double_button = 42, share_button = 43,
    close_button = 44, challenge_hint = 45, challenge_promo = 46, ad_error_title = 47, ad_error_text = 48,
    feedback_button = 49, privacy_title = 50, credits_text = 51, share_toast = 52, level_n = 53,
    coins_collected = 54, tomorrow_text = 55, save_failed = 56, hint_reveal_label = 57, hint_remove_label = 58,
    hint_solve_label = 59, not_enough_coins = 60,
    // The celebration of a finished category.
    category_done_title = 61, next_category = 62, next_category_needs = 63, all_categories_done = 64,
    tap_to_continue = 65,
    // Reminder notifications and share messages.
    reminder_try_answer = 66, reminder_guess_title = 67, reminder_waiting = 68, reminder_guess_pencil_box = 69,
    reminder_fun = 70, reminder_missing = 71, reminder_guess_spider_man = 72, share_in_game = 73,
    share_solved = 74, share_challenge = 75,
    text_size_label = 76, reduced_motion_label = 77,
    // A second window or tab on a data folder another running game writes.
    second_window = 78,
    // The phone services' own words: the alert's button, a share whose screenshot failed.
    ok_button = 79, share_failed_toast = 80,
    // Safari in a tab (not on the home screen) clears a site's storage after seven days without a visit.
    storage_may_expire = 81,
    // What each hint does, the free video when coins fall short, how many are missing, a doubled reward.
    hint_solve_does = 90, hint_remove_does = 91, hint_reveal_does = 92, watch_video_free = 93, coins_missing = 94,
    reward_doubled = 95,
    // Moving progress to another device: the settings card, its code field, the comparison, the
    // messages of a code that cannot be read.
    move_progress_title = 110, copy_progress_button = 111, enter_code_button = 112, move_progress_text = 113,
    code_copied = 114, code_file_saved = 115, save_file_button = 116, paste_button = 117, open_file_button = 118,
    check_code_button = 119, code_field_hint = 120, code_holds = 121, device_holds = 122,
    coins_and_categories = 123, level_in = 124, replace_question = 125, replace_button = 126, cancel_button = 127,
    progress_moved = 128, code_typo = 129, code_swapped = 130, code_bad_character = 131, code_newer = 132,
    code_truncated = 133, code_extra = 134, code_typos = 135, code_not_ours = 136, code_too_long = 137,
    code_damaged = 138, progress_not_replaced = 139,
};

struct TaskExample {
    int32_t number = 0;
    std::string rightAnswer;
    // The answer as the language writes it where lower case is wrong (German nouns: "Katze und Maus",
    // the ß the tiles write as SS: "Fußball"); absent: the answer as it is.
    std::optional<std::string> displayAnswer;
    std::optional<std::string> imageText;   // present for a pictograph puzzle
    int32_t cost = 0;                        // 0: the default reward is paid
    std::optional<std::vector<int32_t>> openRange; // [first, count] of pre-filled positions
    // Our own, not in the file: the number the puzzle's picture is named by, its place in the language
    // file, so that a puzzle the loader leaves out does not shift the pictures of those after it.
    // 0 (a record not read from a file): its place in the list.
    int32_t pictureNumber = 0;

    TaskExample() = default;
    explicit TaskExample(int32_t index) : number(index + 1), rightAnswer("?") {}
};

struct TasksDictionary {
    std::string name;
    std::string localizedName;
    GameType gameType = GameType::Default;
    int32_t orderNumber = 0;
    std::vector<TaskExample> Levels;

    TasksDictionary() = default;
    TasksDictionary(std::string n, int lvls, GameType game, int num);
};

// Saved progress of one category. Held by the save store and shared by reference.
struct LevelInfo {
    // The largest count a save may hold (currentLevel, lettersOppened, openedPictures). No category
    // comes near a million puzzles, so a larger number was not written by the game; the bound keeps the
    // next level and the solved counts summed over every category far from the 32-bit limit.
    static constexpr int32_t kMaxCount = 1'000'000;

    std::string directoryName;
    int32_t currentLevel = 1;
    int32_t lettersOppened = 0;
    bool isLettersRemoved = false;
    int32_t openedPictures = 0;
    std::optional<std::vector<int32_t>> openedPlanks;
    std::optional<std::vector<int32_t>> revealedLettersIndex;
    std::optional<std::string> maskPath;

    LevelInfo() = default;
    LevelInfo(std::string name, int32_t current) : directoryName(std::move(name)), currentLevel(current) {}
};
using LevelInfoRef = std::shared_ptr<LevelInfo>;

struct CurrentTask {
    LevelInfoRef savedData;
    std::string currentDir;
    std::string localizedDir;
    GameType gameType = GameType::Default;
    std::string rightAnswer;
    std::optional<std::string> displayAnswer; // TaskExample::displayAnswer
    std::optional<std::string> imageText;
    int32_t levelCost = 0;
    int32_t dirLength = 0;
    std::optional<std::vector<int32_t>> openLetterFieldsIndexes;
    int32_t pictureNumber = 0; // our own: the picture of the puzzle (TaskExample::pictureNumber)
};

// The last daily bonus paid (or, before the first, the first due time), kept in the save file next to
// the coins it paid: the one write that pays a bonus also marks it paid, so a game that dies before
// the preferences follow never pays it twice.
// The times are the text of the "Daily_Reward_Time" preference (its binary form in decimal digits).
// A bonus paid after the grace period (the streak broken) may have been paid by a clock far ahead:
// its moment is kept as the jump, with the due time the clock had before it, so that a clock put
// right goes on from there and a clock merely set back still waits (the daily reward manager).
struct DailyRewardPaid {
    std::string paidFor;             // the due time this bonus was paid for; "" for the first due time
    std::string nextRewardTime;      // the due time it set for the next bonus
    int32_t nextDay = 1;             // the streak day it set for the next bonus
    std::string jumpedAt = {};       // the clock of the last bonus paid late; "" when none was
    std::string dueBeforeJump = {};  // the due time for a clock more than a reward period before it
    std::string dueSinceJump = {};   // the due time for any other clock
};

// The puzzles solved in the task's category: currentLevel - 1, within 0 ... dirLength. A saved level
// past the end of this language's category is kept in the save (another language may hold more
// puzzles) and counts here as the whole category.
int32_t SolvedPuzzles(const CurrentTask& task);

struct DataToSave {
    int32_t coinsCount = 0;
    std::vector<LevelInfoRef> levelsInfo;
    // Written as "dailyReward" only once a bonus has been paid; a save without it reads as none.
    std::optional<DailyRewardPaid> dailyReward;

    DataToSave() = default;
    explicit DataToSave(int32_t coins) : coinsCount(coins) {}
};

struct LocalizationItem {
    ElementType key = ElementType::play_button;
    std::string value;
    LocalizationItem() = default;
    LocalizationItem(ElementType k, std::string v) : key(k), value(std::move(v)) {}
};

struct LocalizationData {
    std::vector<TasksDictionary> tasksData;
    std::vector<LocalizationItem> gameItems;
    std::vector<std::string> randomLetters; // one letter (grapheme cluster) each
};

// JSON mapping. Absent arrays and texts are written as [] and "" in the save file; the language file
// leaves out absent imageText/openRange. A filler letter reads from a string of one letter (one
// grapheme cluster, "ñ" or "n" + U+0303) or from a number holding its character code, and is written
// as a string.
// Reading is strict where a wrong value would lose data: a field of the wrong type, a root or a record
// that is not an object, or a filler letter that is not one letter throws nlohmann::json::type_error,
// so the caller can treat the whole text as unreadable. The save store does not read saves this way
// but repairs them field by field (SaveReader); the strict reading of a save is SaveReader's with
// every repair an error. The save's "dailyReward" is the exception: one that cannot be read is left
// out (with a log line), since the rest of the save is sound without it.
// The ordered_json writers keep the fields in declaration order (the layout of the files); the plain
// json writers give the same content with the keys sorted.
void to_json(nlohmann::ordered_json& j, const TaskExample& t);
void to_json(nlohmann::ordered_json& j, const TasksDictionary& t);
void to_json(nlohmann::ordered_json& j, const LevelInfo& l);
void to_json(nlohmann::ordered_json& j, const DataToSave& d);
void to_json(nlohmann::ordered_json& j, const LocalizationItem& i);
void to_json(nlohmann::ordered_json& j, const LocalizationData& d);
void to_json(nlohmann::json& j, const TaskExample& t);
void from_json(const nlohmann::json& j, TaskExample& t);
void to_json(nlohmann::json& j, const TasksDictionary& t);
void from_json(const nlohmann::json& j, TasksDictionary& t);
void to_json(nlohmann::json& j, const LevelInfo& l);
void from_json(const nlohmann::json& j, LevelInfo& l);
void to_json(nlohmann::json& j, const DataToSave& d);
void from_json(const nlohmann::json& j, DataToSave& d);
void to_json(nlohmann::json& j, const LocalizationItem& i);
void from_json(const nlohmann::json& j, LocalizationItem& i);
void to_json(nlohmann::json& j, const LocalizationData& d);
void from_json(const nlohmann::json& j, LocalizationData& d);

} // namespace pictavo
