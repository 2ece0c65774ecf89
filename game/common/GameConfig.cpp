#include "game/common/GameConfig.h"

#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "game/data/DataManager.h"

#include <cmath>
#include <limits>
#include <optional>

namespace pictavo {
namespace {
using nlohmann::json;

const char kEnglishLetters[] = "abcdefghijklmnopqrstuvwxyz";

// Reads typed values out of one JSON object; a value of the wrong type is logged and left out.
class Reader {
public:
    Reader(const json& object, std::string where, std::string prefix = {})
        : object_(object), where_(std::move(where)), prefix_(std::move(prefix)) {}

    Reader Area(const char* key) const {
        static const json empty = json::object();
        auto it = Find(key);
        if (it && !(*it)->is_object()) {
            Wrong(key, "an object");
            return Reader(empty, where_, prefix_ + key + ".");
        }
        return Reader(it ? **it : empty, where_, prefix_ + key + ".");
    }

    void Int(const char* key, int32_t& out, int32_t min = std::numeric_limits<int32_t>::min()) const {
        auto it = Find(key);
        if (!it) return;
        if (auto v = AsInt(**it); v && *v >= min) out = *v;
        else Wrong(key, min == 0 ? "a whole number of 0 or more" : min == 1 ? "a whole number of 1 or more" : "a whole number");
    }
    void Int(const char* key, int32_t& out, int32_t min, int32_t max) const {
        auto it = Find(key);
        if (!it) return;
        if (auto v = AsInt(**it); v && *v >= min && *v <= max) out = *v;
        else Wrong(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    void Float(const char* key, float& out, bool positive = false) const {
        auto it = Find(key);
        if (!it) return;
        const json& v = **it;
        if (IsFloat(v) && (!positive || v.get<double>() >= 0)) out = v.get<float>();
        else Wrong(key, positive ? "a number of 0 or more" : "a number");
    }
    void Bool(const char* key, bool& out) const {
        auto it = Find(key);
        if (!it) return;
        if ((*it)->is_boolean()) out = (*it)->get<bool>();
        else Wrong(key, "true or false");
    }
    void String(const char* key, std::string& out) const {
        auto it = Find(key);
        if (!it) return;
        if ((*it)->is_string()) out = (*it)->get<std::string>();
        else Wrong(key, "a text");
    }
    // An address the game may open (Links): anything else is refused here, so the built-in page stays.
    void Link(const char* key, std::string& out) const {
        auto it = Find(key);
        if (!it) return;
        if ((*it)->is_string() && Links::Kind((*it)->get<std::string>()) != LinkKind::Refused) out = (*it)->get<std::string>();
        else Wrong(key, "an http or https address, or the name of a page of the game such as \"privacy.html\"");
    }
    void IntList(const char* key, std::vector<int32_t>& out, size_t minSize = 0, int32_t min = 0) const {
        List<int32_t>(key, out, minSize, [min](const json& v) -> std::optional<int32_t> {
            auto n = AsInt(v);
            return n && *n >= min ? n : std::nullopt;
        }, "a list of at least " + std::to_string(minSize) + " whole numbers of " + std::to_string(min) + " or more");
    }
    void Names(const char* key, std::vector<std::string>& out) const {
        List<std::string>(key, out, 1, [](const json& v) -> std::optional<std::string> {
            if (!v.is_string() || !Files::IsPlainName(v.get<std::string>())) return std::nullopt;
            return v.get<std::string>();
        }, "a non-empty list of language names");
    }
    void Letters(const char* key, std::vector<std::string>& out) const {
        List<std::string>(key, out, 0, [](const json& v) -> std::optional<std::string> {
            if (!v.is_string() || !text::IsOneGrapheme(v.get<std::string>())) return std::nullopt;
            return v.get<std::string>();
        }, "a list of one-letter texts");
    }
    void Colors(const char* key, std::vector<Color>& out) const {
        List<Color>(key, out, 0, [](const json& v) {
            return v.is_string() ? Color::FromHtml(v.get<std::string>()) : std::nullopt;
        }, "a list of \"#RRGGBB\" colours");
    }
    void TextMap(const char* key, std::map<std::string, std::string>& out) const {
        auto it = Find(key);
        if (!it) return;
        if (!(*it)->is_object()) return Wrong(key, "an object of texts");
        std::map<std::string, std::string> map;
        for (const auto& [k, v] : (*it)->items()) {
            if (!v.is_string()) return Wrong(key, "an object of texts");
            map[k] = v.get<std::string>();
        }
        out = std::move(map);
    }
    void NumberMap(std::map<std::string, float>& out) const {
        for (const auto& [k, v] : object_.items()) {
            if (IsFloat(v) && v.get<double>() >= 0) out[k] = v.get<float>();
            else Wrong(k.c_str(), "a number of seconds");
        }
    }

private:
    // A list is taken whole or not at all: one bad element keeps the default and is reported.
    template <class T, class Convert>
    void List(const char* key, std::vector<T>& out, size_t minSize, Convert convert, const std::string& expected) const {
        auto it = Find(key);
        if (!it) return;
        std::vector<T> list;
        bool ok = (*it)->is_array() && (*it)->size() >= minSize;
        for (size_t i = 0; ok && i < (*it)->size(); ++i) {
            std::optional<T> v = convert((**it)[i]);
            ok = v.has_value();
            if (ok) list.push_back(*v);
        }
        if (ok) out = std::move(list);
        else Wrong(key, expected);
    }
    std::optional<json::const_iterator> Find(const char* key) const {
        auto it = object_.find(key);
        if (it == object_.end()) return std::nullopt;
        return it;
    }
    // A number a float holds: 1e300 is finite as a double but would become infinity.
    static bool IsFloat(const json& v) {
        return v.is_number() && std::abs(v.get<double>()) <= double(std::numeric_limits<float>::max());
    }
    static std::optional<int32_t> AsInt(const json& v) {
        if (v.is_number_integer()) {
            if (v.is_number_unsigned()) {
                if (v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())) return int32_t(v.get<uint64_t>());
                return std::nullopt;
            }
            const int64_t i = v.get<int64_t>();
            if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) return int32_t(i);
        }
        return std::nullopt;
    }
    void Wrong(const std::string& key, const std::string& expected) const {
        Log::Error(where_ + ": \"" + prefix_ + key + "\" should be " + expected + "; the built-in value is kept");
    }

    const json& object_;
    std::string where_;
    std::string prefix_;
};
} // namespace

GameConfig::GameConfig() {
    for (const char* c = kEnglishLetters; *c; ++c) randomLetters.emplace_back(1, *c);
    for (const char* hex : {"#F0631E", "#E8365D", "#1E9E55", "#2F7BE6", "#0C95A8", "#D6339E"})
        colors.push_back(*Color::FromHtml(hex));
}

float GameConfig::Timing(const std::string& name, float fallback) const {
    auto it = timings.find(name);
    return it == timings.end() ? fallback : it->second;
}

std::string GameConfig::DefaultPath() { return Resources::AssetsPath() + "/config/game.json"; }

GameConfig GameConfig::Load(const std::string& path) {
    const auto text = Files::ReadPackageFile(path);
    if (!text) {
        Log::Error("The game config " + path + " could not be read; the built-in values are used");
        return GameConfig{};
    }
    return Parse(*text, path);
}

GameConfig GameConfig::Parse(const std::string& jsonText, const std::string& where) {
    GameConfig config;
    JsonText parsed = ParseJsonText(jsonText);
    json& root = parsed.value;
    if (!root.is_object()) {
        const std::string why = parsed.problem.empty() ? "" : " (" + parsed.problem + ")";
        Log::Error("The game config " + where + " is not a JSON object" + why + "; the built-in values are used");
        return config;
    }
    if (parsed.replaced) Log::Warning("The game config " + where + ": " + parsed.ReplacedNote());
    const Reader r(root, where);
    r.Letters("randomLetters", config.randomLetters);
    r.Colors("colors", config.colors);
    r.Int("howMuchLettersOnBoard", config.howMuchLettersOnBoard, 1);
    r.Int("defaultWinCoins", config.defaultWinCoins, 0);
    r.Int("startCoins", config.startCoins, 0);
    r.Bool("enableLevelLocking", config.enableLevelLocking);
    r.Int("unlockedAtStart", config.unlockedAtStart);
    r.Int("unlockStep", config.unlockStep);
    r.IntList("unlockGlimmetsCount", config.unlockGlimmetsCount);
    r.Bool("RemoveClearButtons", config.RemoveClearButtons);
    r.Names("Languages", config.Languages);
    r.TextMap("locales", config.locales);
    r.TextMap("languageNames", config.languageNames);
    r.IntList("hintsCost", config.hintsCost, kHints.size());

    const Reader coins = r.Area("coins");
    coins.Int("maxCoins", config.coins.maxCoins, 0);
    coins.Float("minAnimDuration", config.coins.minAnimDuration, true);
    coins.Float("maxAnimDuration", config.coins.maxAnimDuration, true);
    coins.Float("spread", config.coins.spread, true);
    coins.String("ease", config.coins.ease);

    const Reader ads = r.Area("ads");
    ads.Int("interstitialEvery", config.ads.interstitialEvery, 1);
    ads.Int("earnCoinsReward", config.ads.earnCoinsReward, 0);
    ads.Float("loadDelay", config.ads.loadDelay, true);
    ads.Float("videoSeconds", config.ads.videoSeconds, true);
    ads.Bool("failLoads", config.ads.failLoads);

    const Reader daily = r.Area("daily");
    // Each part of a period at most a year: the parts are summed in nanoseconds, and a due time
    // must stay far inside what the clock counts.
    constexpr int32_t kYearHours = 366 * 24;
    daily.Int("rewardHours", config.daily.rewardHours, 0, kYearHours);
    daily.Int("rewardMinutes", config.daily.rewardMinutes, 0, kYearHours * 60);
    daily.Int("rewardSeconds", config.daily.rewardSeconds, 0, kYearHours * 3600);
    daily.Int("refreshHours", config.daily.refreshHours, 0, kYearHours);
    daily.Int("refreshMinutes", config.daily.refreshMinutes, 0, kYearHours * 60);
    daily.Int("refreshSeconds", config.daily.refreshSeconds, 0, kYearHours * 3600);

    const Reader share = r.Area("share");
    share.String("storeHost", config.share.storeHost);
    share.String("appId", config.share.appId);
    share.String("iosStoreHost", config.share.iosStoreHost);
    share.String("iosAppId", config.share.iosAppId);
    share.String("supportEmail", config.share.supportEmail);
    share.Float("repeatTime", config.share.repeatTime, true);
    share.Float("timeOfTravel", config.share.timeOfTravel, true);

    r.Link("privacyUrl", config.privacyUrl);
    r.Area("timings").NumberMap(config.timings);

    if (config.coins.minAnimDuration > config.coins.maxAnimDuration) {
        Log::Error(where + ": \"coins.minAnimDuration\" is above \"coins.maxAnimDuration\"; the built-in durations are kept");
        config.coins.minAnimDuration = Coins{}.minAnimDuration;
        config.coins.maxAnimDuration = Coins{}.maxAnimDuration;
    }
    config.raw_ = std::move(root);
    return config;
}

const GameConfig& GameConfig::Get() {
    static const GameConfig config = Load(DefaultPath());
    return config;
}

void ApplyConfig(DataManager& data) { ApplyConfig(data, GameConfig::Get()); }

void ApplyConfig(DataManager& data, const GameConfig& config) {
    data.randomLetters = config.randomLetters;
    data.colors = config.colors;
    data.howMuchLettersOnBoard = config.howMuchLettersOnBoard;
    data.defaultWinCoins = config.defaultWinCoins;
    data.startCoins = config.startCoins;
    data.enableLevelLocking = config.enableLevelLocking;
    data.unlockedAtStart = config.unlockedAtStart;
    data.unlockStep = config.unlockStep;
    data.unlockGlimmetsCount = config.unlockGlimmetsCount;
    data.RemoveClearButtons = config.RemoveClearButtons;
    data.Languages = config.Languages;
    data.languageLocales = config.locales;
    data.languageNames = config.languageNames;
    data.hintsCost = config.hintsCost;
}

} // namespace pictavo
