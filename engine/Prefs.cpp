#include "engine/Prefs.h"

#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace pictavo {
namespace {
std::optional<nlohmann::json> gStore;

nlohmann::json& Store() {
    if (gStore) return *gStore;
    gStore = nlohmann::json::object();
    const std::string path = PlayerPrefs::FilePath();
    if (auto text = Files::ReadAll(path)) {
        JsonText parsed = ParseJsonText(*text);
        const std::string why = parsed.problem.empty() ? "" : " (" + parsed.problem + ")";
        if (parsed.value.is_object()) {
            gStore = std::move(parsed.value);
            // The file stays as it was until the next change is written, the original aside for good.
            if (parsed.replaced) {
                const auto aside = Files::CopyAside(path, *text);
                Log::Warning("The preferences file " + path + ": " + parsed.ReplacedNote() +
                             (aside ? "; the original is kept as " + *aside : "; the original could not be kept aside"));
            }
        } else if (const auto aside = Files::MoveAside(path)) {
            Log::Error("The preferences file could not be read" + why + "; it was moved to " + *aside);
        } else {
            Log::Error("The preferences file could not be read" + why + " nor moved aside; the defaults are used");
        }
    }
    return *gStore;
}
} // namespace

std::string PlayerPrefs::FilePath() { return Files::Combine(Files::PersistentDataPath(), "prefs.json"); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const auto& store = Store();
    auto it = store.find(key);
    const std::optional<int64_t> n = it == store.end() ? std::nullopt : WholeNumber(*it);
    if (!n) return defaultValue;
    // The game writes ints only; a larger number is held at the nearest int, never cut to 32 bits,
    // where it would read as another value (4294967297 as 1).
    constexpr int kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
    const int value = int(std::clamp<int64_t>(*n, kLeast, kMost));
    if (value != *n)
        Log::Warning("The preference \"" + key + "\" holds a number that does not fit an int; " + std::to_string(value) +
                     " is used");
    return value;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& store = Store();
    auto it = store.find(key);
    if (it == store.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store()[key] = value;
    Save();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store()[key] = value;
    Save();
}

bool PlayerPrefs::HasKey(const std::string& key) { return Store().contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().erase(key);
    Save();
}

void PlayerPrefs::DeleteAll() {
    Store() = nlohmann::json::object();
    Save();
}

void PlayerPrefs::Save() { Files::WriteAtomic(FilePath(), Store().dump(2)); }

void PlayerPrefs::Reload() { gStore.reset(); }

} // namespace pictavo
