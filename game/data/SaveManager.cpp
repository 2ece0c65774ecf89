#include "game/data/SaveManager.h"

#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "game/data/SaveReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace pictavo {
namespace {
// A hostile file may hold a million faults; the log names this many and counts the rest.
constexpr size_t kRepairsLogged = 100;
} // namespace

SaveManager::SaveManager(const std::string& path, int32_t startCoins) : startCoins_(startCoins) {
    saveData = LoadDataFromJson(path);
}

DataToSave SaveManager::LoadDataFromJson(const std::string& path) {
    if (!Files::Exists(path)) return DataToSave(startCoins_);
    const auto text = Files::ReadAll(path);
    std::string problem = "the file could not be read";
    if (text) {
        const JsonText parsed = ParseJsonText(*text);
        problem = parsed.problem;
        if (problem.empty() && !parsed.value.is_object()) problem = "it is not a JSON object";
        if (problem.empty()) {
            std::vector<std::string> repairs;
            if (parsed.replaced) repairs.push_back(parsed.ReplacedNote());
            DataToSave save = SaveReader::Read(parsed.value, startCoins_, repairs);
            if (!repairs.empty()) KeepOriginal(path, *text, repairs);
            return save;
        }
    }
    Log::Error("The save file " + path + " could not be read (" + problem + ")");
    if (MoveAside(path, text.value_or(""))) Log::Error("A new save was started");
    return DataToSave(startCoins_);
}

void SaveManager::KeepOriginal(const std::string& path, const std::string& content,
                               const std::vector<std::string>& repairs) {
    for (size_t i = 0; i < repairs.size() && i < kRepairsLogged; ++i)
        Log::Warning("The save file " + path + ": " + repairs[i]);
    if (repairs.size() > kRepairsLogged)
        Log::Warning("The save file " + path + ": " + std::to_string(repairs.size() - kRepairsLogged) +
                     " more repairs like these");
    // The file stays where it is, so a run that never saves again loses nothing either.
    if (const auto aside = Files::CopyAside(path, content))
        Log::Warning("The save file " + path + " was repaired; the original is kept as " + *aside);
    else
        Log::Error("The save file " + path + " was repaired but the original could not be kept aside; the next "
                   "save replaces it with the repaired progress");
}

bool SaveManager::MoveAside(const std::string& path, const std::string& content) {
    std::optional<std::string> aside = Files::MoveAside(path);
    if (!aside && !content.empty()) aside = Files::CopyAside(path, content);
    if (aside) {
        Log::Error("The unreadable save file was kept as " + *aside);
        return true;
    }
    if (content.empty()) return true; // an empty file holds nothing to keep
    protectedPath_ = path;
    Log::Error("The unreadable save file could not be put aside; it is left in place and will not be "
               "overwritten, and the progress of this run stays in memory");
    return false;
}

std::string SaveManager::ToJson() const { return nlohmann::ordered_json(saveData).dump(2); }

bool SaveManager::Save(const std::string& path) { return SaveDataToJson(path); }

bool SaveManager::SaveDataToJson(const std::string& path) {
    if (!protectedPath_.empty() && path == protectedPath_) {
        Log::Error("The save file was not written: the unreadable file at " + path + " is being kept");
        return false;
    }
    if (Files::WriteAtomic(path, ToJson())) return true;
    Log::Error("The save file could not be written; the previous file is kept and the game goes on "
               "with the progress in memory");
    return false;
}

void SaveManager::SetDirectoryState(const LevelInfoRef& current) {
    if (!current) {
        Log::Error("SetDirectoryState was given no progress record");
        return;
    }
    auto& list = saveData.levelsInfo;
    std::erase_if(list, [&](const LevelInfoRef& e) { return e && e->directoryName == current->directoryName; });
    list.push_back(current);
}

LevelInfoRef SaveManager::GetDirectoryState(const std::string& dirName) const {
    for (const auto& e : saveData.levelsInfo)
        if (e && e->directoryName == dirName) return e;
    return std::make_shared<LevelInfo>(dirName, 1);
}

void SaveManager::SetCoinsData(int32_t coins) { saveData.coinsCount = coins; }

int32_t SaveManager::GetCoins() const { return saveData.coinsCount; }

std::vector<std::string> SaveManager::GetUnlockedDirectories() const {
    std::vector<std::string> names;
    for (const auto& e : saveData.levelsInfo)
        if (e) names.push_back(e->directoryName);
    return names;
}

void SaveManager::ZeroingLetters() {
    for (auto& e : saveData.levelsInfo)
        if (e) e->lettersOppened = 0;
}

} // namespace pictavo
