/*
 * Converts the puzzle catalogue and the saved progress to and from JSON through to_json and
 * from_json overloads that the nlohmann library finds by argument type, so a container converts
 * its nested records by itself. Writing goes through one template per record, shared by both JSON
 * flavours. Catalogue records are read with small field helpers, where a missing or null field
 * takes its default. Save records are handed to SaveReader, and a repair it reports becomes an
 * exception. No state is kept between calls.
 */
#include "game/data/Records.h"

#include "engine/Log.h"
#include "engine/TextUtil.h"
#include "game/data/SaveReader.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace pictavo {
namespace {
using nlohmann::json;
using nlohmann::ordered_json;

// A value of the wrong type throws from get<T>(); only a missing key or an explicit null gives the
// fallback.
template <class T>
T Get(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return it->get<T>();
}

// A 32-bit integer: an integral JSON number within range (a whole-valued float such as 3.0 too).
int32_t ToInt32(const json& v) {
    // is_number_integer() is true for both signed and unsigned values. The unsigned ones are
    // compared as uint64_t, since 18446744073709551615 read as int64_t would become -1 and pass
    // the range test.
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            const uint64_t u = v.get<uint64_t>();
            if (u <= uint64_t(INT32_MAX)) return int32_t(u);
        } else {
            const int64_t i = v.get<int64_t>();
            if (i >= INT32_MIN && i <= INT32_MAX) return int32_t(i);
        }
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is tested first because casting an out-of-range double to int64_t is
        // undefined; NaN fails the comparisons too. 3.0 passes, while 3.5 casts to 3, differs from
        // itself and throws.
        if (d >= double(INT32_MIN) && d <= double(INT32_MAX) && d == double(int64_t(d))) return int32_t(d);
    }
    throw json::type_error::create(302, "expected a 32-bit whole number", &v);
}

// Goes through ToInt32 because the library's own get<int32_t>() would cut 3.5 to 3 and wrap large
// numbers without an error.
int32_t GetInt(const json& j, const char* key, int32_t fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return ToInt32(*it);
}

// Anything but an array gives nullopt, an empty array gives an empty vector, and one element that
// ToInt32 refuses throws for the whole field.
std::optional<std::vector<int32_t>> GetIntArray(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return std::nullopt;
    std::vector<int32_t> out;
    out.reserve(it->size());
    for (const auto& v : *it) out.push_back(ToInt32(v));
    return out;
}

std::optional<std::string> GetOptionalText(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Needed before the field helpers: find() on a non-object returns end(), so without this check a
// number or an array would read as a record full of defaults.
void RequireObject(const json& j, const char* what) {
    if (!j.is_object()) throw json::type_error::create(302, std::string(what) + " must be an object", &j);
}

// Excludes zero and the UTF-16 surrogates, which are not characters by themselves.
bool IsCodePoint(int64_t c) { return c > 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

std::string LetterFrom(const json& v) {
    if (v.is_number_integer()) {
        // An unsigned number too large for int64_t turns negative here, and IsCodePoint refuses
        // it.
        const int64_t code = v.get<int64_t>();
        if (IsCodePoint(code)) return text::ToUtf8(char32_t(code));
    } else if (v.is_string()) {
        if (text::IsOneGrapheme(v.get<std::string>())) return v.get<std::string>();
    }
    throw json::type_error::create(302, "a filler letter must be one letter or a character code", &v);
}

// Writers shared by json and ordered_json (the latter keeps the declaration order of the fields).
template <class J>
void WriteTask(J& j, const TaskExample& t) {
    j = J{{"number", t.number}, {"rightAnswer", t.rightAnswer}};
    // Optional fields leave no key when absent. They are added between rightAnswer and cost
    // because ordered_json keeps the order of insertion.
    if (t.displayAnswer) j["displayAnswer"] = *t.displayAnswer;
    if (t.imageText) j["imageText"] = *t.imageText;
    j["cost"] = t.cost;
    if (t.openRange) j["openRange"] = *t.openRange;
}

template <class J>
void WriteCategory(J& j, const TasksDictionary& t) {
    j = J{{"name", t.name}, {"localizedName", t.localizedName}, {"gameType", int32_t(t.gameType)},
          {"orderNumber", t.orderNumber}, {"Levels", t.Levels}};
}

template <class J>
void WriteLevelInfo(J& j, const LevelInfo& l) {
    // The keys of absent optionals are written too, so the text no longer tells an absent list
    // from an empty one.
    j = J{{"directoryName", l.directoryName},
          {"currentLevel", l.currentLevel},
          {"lettersOppened", l.lettersOppened},
          {"isLettersRemoved", l.isLettersRemoved},
          {"openedPictures", l.openedPictures},
          {"openedPlanks", l.openedPlanks.value_or(std::vector<int32_t>{})},
          {"revealedLettersIndex", l.revealedLettersIndex.value_or(std::vector<int32_t>{})},
          {"maskPath", l.maskPath.value_or("")}};
}

template <class J>
void WriteSave(J& j, const DataToSave& d) {
    // Made an array explicitly: a default J is null, and a save without categories would then
    // write null instead of []. Null references are skipped.
    J list = J::array();
    for (const auto& info : d.levelsInfo)
        if (info) list.push_back(*info);
    j = J{{"coinsCount", d.coinsCount}, {"levelsInfo", std::move(list)}};
    if (d.dailyReward) {
        const DailyRewardPaid& paid = *d.dailyReward;
        j["dailyReward"] = J{{"paidFor", paid.paidFor}, {"nextRewardTime", paid.nextRewardTime}, {"nextDay", paid.nextDay}};
        // jumpedAt decides for all three jump fields: they are written together or not at all.
        if (!paid.jumpedAt.empty()) {
            j["dailyReward"]["jumpedAt"] = paid.jumpedAt;
            j["dailyReward"]["dueBeforeJump"] = paid.dueBeforeJump;
            j["dailyReward"]["dueSinceJump"] = paid.dueSinceJump;
        }
    }
}

template <class J>
void WriteItem(J& j, const LocalizationItem& i) {
    j = J{{"key", int32_t(i.key)}, {"value", i.value}};
}

template <class J>
void WriteLanguage(J& j, const LocalizationData& d) {
    J letters = J::array();
    for (const std::string& c : d.randomLetters) letters.push_back(c);
    j = J{{"tasksData", d.tasksData}, {"gameItems", d.gameItems}, {"randomLetters", std::move(letters)}};
}
} // namespace

// name copies n before localizedName moves from it. Members initialize in declaration order, so
// name must stay declared before localizedName. num counts from 0: num 0 gives orderNumber 1.
TasksDictionary::TasksDictionary(std::string n, int lvls, GameType game, int num)
    : name(n), localizedName(std::move(n)), gameType(game), orderNumber(num + 1) {
    // Fills in placeholder puzzles: lvls 3 gives numbers 1, 2 and 3, each with the answer "?";
    // zero or less gives none.
    for (int i = 0; i < lvls; ++i) Levels.emplace_back(i);
}

void to_json(json& j, const TaskExample& t) { WriteTask(j, t); }
void to_json(ordered_json& j, const TaskExample& t) { WriteTask(j, t); }
void to_json(json& j, const TasksDictionary& t) { WriteCategory(j, t); }
void to_json(ordered_json& j, const TasksDictionary& t) { WriteCategory(j, t); }
void to_json(json& j, const LevelInfo& l) { WriteLevelInfo(j, l); }
void to_json(ordered_json& j, const LevelInfo& l) { WriteLevelInfo(j, l); }
void to_json(json& j, const DataToSave& d) { WriteSave(j, d); }
void to_json(ordered_json& j, const DataToSave& d) { WriteSave(j, d); }
void to_json(json& j, const LocalizationItem& i) { WriteItem(j, i); }
void to_json(ordered_json& j, const LocalizationItem& i) { WriteItem(j, i); }
void to_json(json& j, const LocalizationData& d) { WriteLanguage(j, d); }
void to_json(ordered_json& j, const LocalizationData& d) { WriteLanguage(j, d); }

// pictureNumber is neither read nor written here, so t keeps the one it had.
void from_json(const json& j, TaskExample& t) {
    RequireObject(j, "a puzzle");
    t.number = GetInt(j, "number", 0);
    t.rightAnswer = Get<std::string>(j, "rightAnswer", "");
    t.displayAnswer = GetOptionalText(j, "displayAnswer");
    t.imageText = GetOptionalText(j, "imageText");
    t.cost = GetInt(j, "cost", 0);
    t.openRange = GetIntArray(j, "openRange");
}

void from_json(const json& j, TasksDictionary& t) {
    RequireObject(j, "a category");
    t.name = Get<std::string>(j, "name", "");
    t.localizedName = Get<std::string>(j, "localizedName", "");
    t.gameType = GameType(GetInt(j, "gameType", 0));
    t.orderNumber = GetInt(j, "orderNumber", 0);
    // Each puzzle passes through the TaskExample reader, so one unreadable puzzle throws for the
    // whole category.
    t.Levels = Get<std::vector<TaskExample>>(j, "Levels", {});
}

namespace {
// The first repair's text becomes the message of the exception.
void RequireNoRepair(const std::vector<std::string>& repairs, const json& j) {
    if (!repairs.empty()) throw json::type_error::create(302, repairs.front(), &j);
}
} // namespace

void from_json(const json& j, LevelInfo& l) {
    std::vector<std::string> repairs;
    auto info = SaveReader::ReadEntry(j, repairs);
    // Checked before info is dereferenced, so an entry that needed a repair throws and leaves l
    // unchanged.
    RequireNoRepair(repairs, j);
    l = std::move(*info);
}

void from_json(const json& j, DataToSave& d) {
    std::vector<std::string> repairs;
    // Unlike the single entry above, d is assigned before the check: after a throw it already
    // holds what Read returned.
    d = SaveReader::Read(j, 0, repairs);
    RequireNoRepair(repairs, j);
}

int32_t SolvedPuzzles(const CurrentTask& task) {
    const int64_t level = task.savedData ? task.savedData->currentLevel : 1;
    // With dirLength 5, level 4 gives 3 and level 8 gives 5; without saved data the level is 1 and
    // the result 0. The 64-bit level keeps the subtraction from overflowing, and the max keeps
    // clamp's upper bound from falling below its lower one, which is undefined.
    return int32_t(std::clamp<int64_t>(level - 1, 0, std::max<int32_t>(task.dirLength, 0)));
}

void from_json(const json& j, LocalizationItem& i) {
    RequireObject(j, "a label");
    i.key = ElementType(GetInt(j, "key", 0));
    i.value = Get<std::string>(j, "value", "");
}

void from_json(const json& j, LocalizationData& d) {
    RequireObject(j, "a language file");
    d.tasksData = Get<std::vector<TasksDictionary>>(j, "tasksData", {});
    d.gameItems = Get<std::vector<LocalizationItem>>(j, "gameItems", {});
    // The letters are appended one by one, so old ones must go first; a missing or null list
    // leaves it empty.
    d.randomLetters.clear();
    if (auto it = j.find("randomLetters"); it != j.end() && !it->is_null()) {
        // Iterating over a plain JSON value yields that value once, so without this check the text
        // "A" would pass as a list of one letter.
        if (!it->is_array()) throw json::type_error::create(302, "randomLetters must be an array", &*it);
        for (const auto& v : *it) d.randomLetters.push_back(LetterFrom(v));
    }
}

} // namespace pictavo
