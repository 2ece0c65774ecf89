#include "engine/Prefs.h"

#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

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
    if (it == store.end() || !it->is_number_integer()) return defaultValue;
    // The game writes ints only; a larger number cut to 32 bits would read as another value
    // (4294967297 as 1).
    const bool fits = it->is_number_unsigned()
                          ? it->get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                          : it->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                it->get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        Log::Warning("The preference \"" + key + "\" holds a number that does not fit an int; " +
                     std::to_string(defaultValue) + " is used");
        return defaultValue;
    }
    return it->get<int>();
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
