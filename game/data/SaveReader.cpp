#include "game/data/SaveReader.h"

#include "engine/JsonText.h"
#include "engine/Log.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace pictavo {
namespace {
using nlohmann::json;

// A value as a repair line quotes it: its JSON text, cut short (a hostile file may hold anything).
std::string Quoted(const json& v) {
    constexpr size_t kLongest = 40;
    std::string text = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() <= kLongest) return text;
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut; // whole characters only
    return text.substr(0, cut) + "...";
}

const json* Field(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

class EntryReader {
public:
    EntryReader(const json& entry, std::string owner, std::vector<std::string>& repairs)
        : entry_(entry), owner_(std::move(owner)), repairs_(repairs) {}

    // A count from `least` to LevelInfo::kMaxCount; a missing one is `fallback`, said when `missingMatters`.
    int32_t Count(const char* key, int32_t fallback, int32_t least, bool missingMatters) {
        const json* v = Field(entry_, key);
        if (!v) {
            if (missingMatters) Note(key, "is missing", fallback);
            return fallback;
        }
        const auto n = WholeNumber(*v);
        if (!n) return Note(key, "is " + Quoted(*v) + ", not a whole number", fallback);
        if (*n < least) return Note(key, "is " + Quoted(*v) + ", below " + std::to_string(least), least);
        if (*n > LevelInfo::kMaxCount)
            return Note(key, "is " + Quoted(*v) + ", more than any category holds", LevelInfo::kMaxCount);
        if (v->is_string()) return Note(key, "is " + Quoted(*v) + ", a number written as text", int32_t(*n));
        return int32_t(*n);
    }

    bool Flag(const char* key) {
        const json* v = Field(entry_, key);
        if (!v || v->is_boolean()) return v && v->get<bool>();
        repairs_.push_back(Name(key) + " is " + Quoted(*v) + ", not true or false; false is used");
        return false;
    }

    // Slot and plank numbers; an absent list stays absent.
    std::optional<std::vector<int32_t>> Numbers(const char* key) {
        const json* v = Field(entry_, key);
        if (!v) return std::nullopt;
        std::vector<int32_t> numbers;
        if (!v->is_array()) {
            repairs_.push_back(Name(key) + " is " + Quoted(*v) + ", not a list; it is emptied");
            return numbers;
        }
        for (const json& item : *v) {
            const auto n = WholeNumber(item);
            if (!n || *n < 0 || *n > LevelInfo::kMaxCount) {
                repairs_.push_back(Name(key) + " holds " + Quoted(item) + ", not a slot number; it is dropped");
                continue;
            }
            numbers.push_back(int32_t(*n));
            if (item.is_string())
                repairs_.push_back(Name(key) + " holds " + Quoted(item) + ", a number written as text; " +
                                   std::to_string(*n) + " is used");
        }
        return numbers;
    }

    std::optional<std::string> Text(const char* key) {
        const json* v = Field(entry_, key);
        if (!v) return std::nullopt;
        if (v->is_string()) return v->get<std::string>();
        repairs_.push_back(Name(key) + " is " + Quoted(*v) + ", not a text; it is emptied");
        return std::nullopt;
    }

private:
    std::string Name(const char* key) const { return std::string(key) + " of " + owner_; }
    int32_t Note(const char* key, const std::string& what, int32_t used) {
        repairs_.push_back(Name(key) + " " + what + "; " + std::to_string(used) + " is used");
        return used;
    }

    const json& entry_;
    std::string owner_;
    std::vector<std::string>& repairs_;
};

int32_t ReadCoins(const json& save, int32_t startCoins, std::vector<std::string>& repairs) {
    const std::string start = "; the start balance of " + std::to_string(startCoins) + " is used";
    const json* v = Field(save, "coinsCount");
    if (!v) {
        repairs.push_back("coinsCount is missing" + start);
        return startCoins;
    }
    const auto n = WholeNumber(*v);
    if (!n) {
        repairs.push_back("coinsCount is " + Quoted(*v) + ", not a whole number" + start);
        return startCoins;
    }
    if (*n < 0) {
        repairs.push_back("coinsCount is " + Quoted(*v) + ", a negative balance; 0 is used");
        return 0;
    }
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    if (*n > kMost) {
        repairs.push_back("coinsCount is " + Quoted(*v) + ", more than a balance can hold; " + std::to_string(kMost) +
                          " is used");
        return kMost;
    }
    if (v->is_string())
        repairs.push_back("coinsCount is " + Quoted(*v) + ", a number written as text; " + std::to_string(*n) + " is used");
    return int32_t(*n);
}
} // namespace

std::optional<LevelInfo> SaveReader::ReadEntry(const json& entry, std::vector<std::string>& repairs) {
    if (!entry.is_object()) {
        repairs.push_back("a progress entry is " + Quoted(entry) + ", not an object; it is dropped");
        return std::nullopt;
    }
    const json* name = Field(entry, "directoryName");
    if (!name || !name->is_string()) {
        repairs.push_back("a progress entry has no category name; it is dropped");
        return std::nullopt;
    }
    LevelInfo info;
    info.directoryName = name->get<std::string>();
    EntryReader read(entry, Quoted(*name), repairs);
    info.currentLevel = read.Count("currentLevel", 1, 1, true);
    info.lettersOppened = read.Count("lettersOppened", 0, 0, false);
    info.isLettersRemoved = read.Flag("isLettersRemoved");
    info.openedPictures = read.Count("openedPictures", 0, 0, false);
    info.openedPlanks = read.Numbers("openedPlanks");
    info.revealedLettersIndex = read.Numbers("revealedLettersIndex");
    info.maskPath = read.Text("maskPath");
    return info;
}

DataToSave SaveReader::Read(const json& save, int32_t startCoins, std::vector<std::string>& repairs) {
    if (!save.is_object()) throw json::type_error::create(302, "the save must be an object", &save);
    DataToSave data(ReadCoins(save, startCoins, repairs));
    const json* list = Field(save, "levelsInfo");
    if (!list) return data;
    if (!list->is_array()) {
        repairs.push_back("levelsInfo is " + Quoted(*list) + ", not a list; no category progress could be read");
        return data;
    }
    std::unordered_set<std::string> seen;
    for (const json& entry : *list) {
        auto info = ReadEntry(entry, repairs);
        if (!info) continue;
        if (!seen.insert(info->directoryName).second) {
            repairs.push_back("levelsInfo lists " + Quoted(json(info->directoryName)) + " twice; the later entry is dropped");
            continue;
        }
        data.levelsInfo.push_back(std::make_shared<LevelInfo>(std::move(*info)));
    }
    data.dailyReward = ReadDailyReward(save);
    return data;
}

std::optional<DailyRewardPaid> SaveReader::ReadDailyReward(const json& save) {
    const json* record = Field(save, "dailyReward");
    if (!record) return std::nullopt;
    const char* problem = nullptr;
    if (!record->is_object()) problem = "it is not an object";
    const json* paidFor = problem ? nullptr : Field(*record, "paidFor");
    const json* next = problem ? nullptr : Field(*record, "nextRewardTime");
    const json* day = problem ? nullptr : Field(*record, "nextDay");
    if (!problem && (!paidFor || !paidFor->is_string() || !next || !next->is_string()))
        problem = "its times are not texts";
    const auto nextDay = problem || !day ? std::nullopt : WholeNumber(*day);
    if (!problem && (!nextDay || *nextDay < std::numeric_limits<int32_t>::min() || *nextDay > std::numeric_limits<int32_t>::max()))
        problem = "its day is not a whole number";
    if (problem) {
        Log::Warning(std::string("The save file's daily bonus record could not be read (") + problem + "); it is left out");
        return std::nullopt;
    }
    DailyRewardPaid paid{paidFor->get<std::string>(), next->get<std::string>(), int32_t(*nextDay)};
    ReadDailyRewardJump(*record, paid);
    return paid;
}

// The jump is kept only whole: without it a clock put right after a jump waits for the jump's due time.
void SaveReader::ReadDailyRewardJump(const json& record, DailyRewardPaid& paid) {
    const json* at = Field(record, "jumpedAt");
    const json* before = Field(record, "dueBeforeJump");
    const json* since = Field(record, "dueSinceJump");
    if (!at && !before && !since) return;
    if (!at || !at->is_string() || !before || !before->is_string() || !since || !since->is_string()) {
        Log::Warning("The save file's daily bonus record holds a jump of the clock that could not be read; it is left out");
        return;
    }
    paid.jumpedAt = at->get<std::string>();
    paid.dueBeforeJump = before->get<std::string>();
    paid.dueSinceJump = since->get<std::string>();
}

} // namespace pictavo
