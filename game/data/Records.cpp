#include "game/data/Records.h"

#include "engine/TextUtil.h"

#include <nlohmann/json.hpp>

namespace pictavo {
namespace {
using nlohmann::json;

template <class T>
T Get(const json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return it->get<T>();
}

std::optional<std::vector<int32_t>> GetIntArray(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return std::nullopt;
    return it->get<std::vector<int32_t>>();
}

char32_t LetterFrom(const json& v) {
    if (v.is_number_integer()) return char32_t(v.get<int64_t>());
    if (v.is_string()) {
        const auto cps = text::ToU32(v.get<std::string>());
        if (cps.size() == 1) return cps[0];
    }
    throw json::type_error::create(302, "a filler letter must be one character or a character code", &v);
}
} // namespace

TasksDictionary::TasksDictionary(std::string n, int lvls, GameType game, int num)
    : name(n), localizedName(std::move(n)), gameType(game), orderNumber(num + 1) {
    for (int i = 0; i < lvls; ++i) Levels.emplace_back(i);
}

void to_json(json& j, const TaskExample& t) {
    j = json{{"number", t.number}, {"rightAnswer", t.rightAnswer}};
    if (t.imageText) j["imageText"] = *t.imageText;
    j["cost"] = t.cost;
    if (t.openRange) j["openRange"] = *t.openRange;
}

void from_json(const json& j, TaskExample& t) {
    t.number = Get<int32_t>(j, "number", 0);
    t.rightAnswer = Get<std::string>(j, "rightAnswer", "");
    if (auto it = j.find("imageText"); it != j.end() && it->is_string()) t.imageText = it->get<std::string>();
    else t.imageText.reset();
    t.cost = Get<int32_t>(j, "cost", 0);
    t.openRange = GetIntArray(j, "openRange");
}

void to_json(json& j, const TasksDictionary& t) {
    j = json{{"name", t.name}, {"localizedName", t.localizedName}, {"gameType", int32_t(t.gameType)},
             {"orderNumber", t.orderNumber}, {"Levels", t.Levels}};
}

void from_json(const json& j, TasksDictionary& t) {
    t.name = Get<std::string>(j, "name", "");
    t.localizedName = Get<std::string>(j, "localizedName", "");
    t.gameType = GameType(Get<int32_t>(j, "gameType", 0));
    t.orderNumber = Get<int32_t>(j, "orderNumber", 0);
    t.Levels = Get<std::vector<TaskExample>>(j, "Levels", {});
}

void to_json(json& j, const LevelInfo& l) {
    j = json{{"directoryName", l.directoryName},
             {"currentLevel", l.currentLevel},
             {"lettersOppened", l.lettersOppened},
             {"isLettersRemoved", l.isLettersRemoved},
             {"openedPictures", l.openedPictures},
             {"openedPlanks", l.openedPlanks.value_or(std::vector<int32_t>{})},
             {"revealedLettersIndex", l.revealedLettersIndex.value_or(std::vector<int32_t>{})},
             {"maskPath", l.maskPath.value_or("")}};
}

void from_json(const json& j, LevelInfo& l) {
    l.directoryName = Get<std::string>(j, "directoryName", "");
    l.currentLevel = Get<int32_t>(j, "currentLevel", 1);
    l.lettersOppened = Get<int32_t>(j, "lettersOppened", 0);
    l.isLettersRemoved = Get<bool>(j, "isLettersRemoved", false);
    l.openedPictures = Get<int32_t>(j, "openedPictures", 0);
    l.openedPlanks = GetIntArray(j, "openedPlanks");
    l.revealedLettersIndex = GetIntArray(j, "revealedLettersIndex");
    if (auto it = j.find("maskPath"); it != j.end() && it->is_string()) l.maskPath = it->get<std::string>();
}

void to_json(json& j, const DataToSave& d) {
    json list = json::array();
    for (const auto& info : d.levelsInfo) list.push_back(*info);
    j = json{{"coinsCount", d.coinsCount}, {"levelsInfo", std::move(list)}};
}

void from_json(const json& j, DataToSave& d) {
    d.coinsCount = Get<int32_t>(j, "coinsCount", 0);
    d.levelsInfo.clear();
    if (auto it = j.find("levelsInfo"); it != j.end() && it->is_array())
        for (const auto& item : *it) d.levelsInfo.push_back(std::make_shared<LevelInfo>(item.get<LevelInfo>()));
}

void to_json(json& j, const LocalizationItem& i) { j = json{{"key", int32_t(i.key)}, {"value", i.value}}; }

void from_json(const json& j, LocalizationItem& i) {
    i.key = ElementType(Get<int32_t>(j, "key", 0));
    i.value = Get<std::string>(j, "value", "");
}

void to_json(json& j, const LocalizationData& d) {
    json letters = json::array();
    for (char32_t c : d.randomLetters) letters.push_back(text::ToUtf8(c));
    j = json{{"tasksData", d.tasksData}, {"gameItems", d.gameItems}, {"randomLetters", std::move(letters)}};
}

void from_json(const json& j, LocalizationData& d) {
    d.tasksData = Get<std::vector<TasksDictionary>>(j, "tasksData", {});
    d.gameItems = Get<std::vector<LocalizationItem>>(j, "gameItems", {});
    d.randomLetters.clear();
    if (auto it = j.find("randomLetters"); it != j.end() && it->is_array())
        for (const auto& v : *it) d.randomLetters.push_back(LetterFrom(v));
}

} // namespace pictavo
