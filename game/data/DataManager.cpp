#include "game/data/DataManager.h"
#include "game/data/TextSize.h"

#include "engine/AppOptions.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/TextUtil.h"
#include "engine/Time.h"
#include "engine/local/Toast.h"
#include "engine/ui/Motion.h"
#include "game/data/CoinLabel.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>

namespace pictavo {
namespace {
constexpr const char* kFallbackLanguage = DataManager::DefaultLanguage;
constexpr const char* kMissingLabel = "???";

VibrationService* Vibration() { return Engine::Get().services().vibration; }

// Numbers each puzzle's picture by its place in the file, then leaves out the puzzles without an
// answer: one would be solved by the first tap and pay its coins (the content checker refuses them).
void LeaveOutUnanswered(TasksDictionary& dir, const std::string& fileName) {
    for (size_t i = 0; i < dir.Levels.size(); ++i) dir.Levels[i].pictureNumber = int32_t(i + 1);
    std::erase_if(dir.Levels, [&](const TaskExample& task) {
        if (task.rightAnswer.find_first_not_of(' ') != std::string::npos) return false;
        Log::Warning("The language file " + fileName + ": puzzle " + std::to_string(task.pictureNumber) + " of \"" +
                     dir.name + "\" has no answer; it is left out");
        return true;
    });
}

// Whether a display form writes the answer: the same letters once both are lower case in the
// language's culture, ß written as the tiles' SS.
bool SpellsAnswer(const std::string& display, const std::string& answer, const std::string& locale) {
    std::string lower = text::ToLower(display, locale);
    for (size_t at; (at = lower.find("\u00DF")) != std::string::npos;) lower.replace(at, 2, "ss");
    return text::Equivalent(lower, text::ToLower(answer, locale));
}

// Checks a parsed language file for values the game could trip over, and drops them with a warning.
void CheckLanguage(LocalizationData& data, const std::string& fileName, const std::string& locale) {
    std::unordered_set<std::string> names;
    for (auto& dir : data.tasksData) {
        if (!names.insert(dir.name).second)
            Log::Warning("The language file " + fileName + " lists the category \"" + dir.name +
                         "\" twice; the first one is used");
        LeaveOutUnanswered(dir, fileName);
        for (auto& task : dir.Levels) {
            if (task.displayAnswer && !SpellsAnswer(*task.displayAnswer, task.rightAnswer, locale)) {
                Log::Warning("The language file " + fileName + " writes puzzle " + std::to_string(task.number) +
                             " of \"" + dir.name + "\" as \"" + *task.displayAnswer + "\", which is not its answer \"" +
                             task.rightAnswer + "\"; the answer is shown as it is");
                task.displayAnswer.reset();
            }
            if (!task.openRange) continue;
            const auto& r = *task.openRange;
            if (r.size() != 2 || r[0] < 0 || r[1] < 0) {
                Log::Warning("The language file " + fileName + " gives puzzle " + std::to_string(task.number) +
                             " of \"" + dir.name + "\" a pre-filled range that is not [first, count]; it is ignored");
                task.openRange.reset();
            }
        }
    }
}

// A language file's text as records, or nothing (logged) when it does not read as one.
std::optional<LocalizationData> ParseLanguage(const std::string& text, const std::string& file, const char* copy) {
    const JsonText parsed = ParseJsonText(text);
    std::string problem = parsed.problem;
    if (problem.empty() && !parsed.value.is_object()) problem = "the file is not a JSON object";
    if (problem.empty()) {
        try {
            LocalizationData data = parsed.value.get<LocalizationData>();
            if (parsed.replaced) Log::Warning("The language file " + file + ": " + parsed.ReplacedNote());
            return data;
        } catch (const nlohmann::json::exception& e) { // a field of the wrong type
            problem = e.what();
        }
    }
    Log::Error("The language file " + file + " is not valid (" + problem + "); the " + copy + " copy is not used");
    return std::nullopt;
}

std::optional<LocalizationData> ParseFile(const std::string& path, const std::string& file, const char* copy) {
    if (!Files::Exists(path)) return std::nullopt;
    const std::optional<std::string> text = Files::ReadAll(path);
    return text ? ParseLanguage(*text, file, copy) : std::nullopt;
}

// One language from the first of its copies that reads: the installed copy (its text handed back in
// `mirror`, to be copied into the cache when it differs), the cached copy of an earlier run, the
// authoring copy. A text that does not read never replaces the cached copy: a bad update of the
// installed file must not take the good one away.
std::optional<LocalizationData> ReadLanguage(const std::string& fileName, std::string* mirror) {
    const std::string file = fileName + ".json";
    const std::string installed = Files::Combine(Files::StreamingAssetsPath(), file);
    const std::string authoring = Files::Combine(Files::DataPath() + "/Pictavo/Resources", "english.json");
    const std::string cached = Files::Combine(Files::PersistentDataPath(), file);

    const std::optional<std::string> fetched = Files::ReadPackageFile(installed);
    if (!fetched) {
        Log::Warning("The installed language file " + installed + " could not be read");
    } else if (auto data = ParseLanguage(*fetched, file, "installed")) {
        *mirror = std::move(*fetched);
        return data;
    }
    if (auto data = ParseFile(cached, file, "cached")) {
        Log::Warning("The installed copy of " + file + " cannot be used; the cached copy is played");
        return data;
    }
    return ParseFile(authoring, "english.json", "authoring");
}

std::string JoinLetters(const std::vector<std::string>& letters) {
    std::string out;
    for (size_t i = 0; i < letters.size(); ++i) {
        if (i) out += ' ';
        out += letters[i];
    }
    return out;
}
} // namespace

// ---- lifecycle -----------------------------------------------------------------------------------

void DataManager::Awake() {
    if (!RegisterInstance()) return; // a reloaded scene's second copy
    TextSize::Apply();               // before any screen is drawn
    // The phone's own setting decides until the player chooses in the settings.
    if (GetAppOptions().phoneReducesMotion && !PlayerPrefs::HasKey(ReducedMotionKey))
        PlayerPrefs::SetInt(ReducedMotionKey, 1);
    Motion::SetReduced(IsReducedMotion() == 1);
    InitLanguage();
    InitializeSaveData();
    if (Files::PersistentDataHeldElsewhere()) TellProgressUnsaved(); // before anything is played
    else TellStorageMayExpire();
}

void DataManager::TellStorageMayExpire() {
    if (!GetAppOptions().storageMayExpire || PlayerPrefs::HasKey(StorageNoticeKey)) return;
    PlayerPrefs::SetInt(StorageNoticeKey, 1);
    PlayerPrefs::Save();
    Toast::Show(LocalizedOr(ElementType::storage_may_expire, kStorageMayExpireNotice), kStorageNoticeSeconds);
}

void DataManager::InitializeSaveData() {
    path = Files::Combine(Files::PersistentDataPath(), SaveFileName);
    saveInstance_ = std::make_unique<SaveManager>(path, startCoins);
    coins = saveInstance_->GetCoins();
    if (saveListener_) OnProgressToSave.Remove(saveListener_);
    saveListener_ = OnProgressToSave.Add([this](LevelInfoRef data) { SaveGameState(data); });
}

void DataManager::ReloadProgress() {
    TextSize::Apply();
    Motion::SetReduced(IsReducedMotion() == 1);
    InitLanguage();
    InitializeSaveData();
    CoinLabel::Show(coins);
}

void DataManager::OnDestroy() {
    WriteMirrors();
    if (saveListener_) OnProgressToSave.Remove(saveListener_);
    saveListener_ = 0;
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) WriteMirrors();
    if (paused && saveInstance_ && Instance() == this) WriteSave();
}

void DataManager::OnApplicationQuit() {
    WriteMirrors();
    if (saveInstance_ && Instance() == this) WriteSave(false);
}

// ---- tasks ---------------------------------------------------------------------------------------

void DataManager::IndexDirs() const {
    dirIndex_.clear();
    for (size_t i = 0; i < levelsData.size(); ++i) dirIndex_.emplace(levelsData[i].name, i); // the first of equal names
}

const TasksDictionary* DataManager::FindDir(const std::string& name) const {
    if (auto it = dirIndex_.find(name);
        it != dirIndex_.end() && it->second < levelsData.size() && levelsData[it->second].name == name)
        return &levelsData[it->second];
    for (size_t i = 0; i < levelsData.size(); ++i)
        if (levelsData[i].name == name) {
            IndexDirs();
            return &levelsData[i];
        }
    return nullptr;
}

void DataManager::ResetClassState() {
    gameCount = 0;
    OnProgressToSave.Clear();
    currentNotificationAnswer.clear();
    currentNotificationDisplay.reset();
}

CurrentTask DataManager::GetData() { return GetData(currentDir); }

CurrentTask DataManager::GetData(const std::string& dirName) {
    currentDir = dirName;
    const TasksDictionary* dir = FindDir(dirName);
    dictionary.gameType = dir ? dir->gameType : GameType::Default;
    dictionary.localizedDir = dir ? dir->localizedName : std::string{};
    dictionary.savedData = saveInstance_ ? saveInstance_->GetDirectoryState(dirName)
                                         : std::make_shared<LevelInfo>(dirName, 1);
    dictionary.currentDir = dirName;
    // The puzzle fields describe puzzle number currentLevel only while it is within the category.
    dictionary.rightAnswer.clear();
    dictionary.displayAnswer.reset();
    dictionary.imageText.reset();
    dictionary.levelCost = 0;
    dictionary.openLetterFieldsIndexes.reset();
    dictionary.dirLength = dir ? int32_t(dir->Levels.size()) : 0;
    const int32_t level = dictionary.savedData->currentLevel;
    dictionary.pictureNumber = level;
    if (dir && level >= 1 && level <= dictionary.dirLength) {
        const TaskExample& task = dir->Levels[size_t(level - 1)];
        if (task.pictureNumber > 0) dictionary.pictureNumber = task.pictureNumber;
        dictionary.rightAnswer = task.rightAnswer;
        dictionary.displayAnswer = task.displayAnswer;
        dictionary.imageText = task.imageText;
        dictionary.levelCost = task.cost == 0 ? defaultWinCoins : task.cost;
        dictionary.openLetterFieldsIndexes = task.openRange;
    }
    return dictionary;
}

const std::vector<TaskExample>* DataManager::GetTasksInfo(const std::string& dirname) const {
    const TasksDictionary* dir = FindDir(dirname);
    return dir ? &dir->Levels : nullptr;
}

// ---- coins ---------------------------------------------------------------------------------------

void DataManager::SetCoins(int64_t value) {
    // The balance saturates instead of wrapping around.
    value = std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    coins = int32_t(value);
    if (saveInstance_) saveInstance_->SetCoinsData(coins);
    CoinLabel::Show(coins);
}

void DataManager::EarnCoins(int32_t value) { SetCoins(int64_t(coins) + value); }

void DataManager::SpendCoins(int hint, GameObject*) {
    if (hint < 0 || size_t(hint) >= hintsCost.size()) {
        Log::Error("SpendCoins: there is no price for hint " + std::to_string(hint) + "; no coins were taken");
        return;
    }
    SetCoins(int64_t(coins) - HintPrice(hint));
}

int32_t DataManager::HintPrice(int hint) const {
    return hint >= 0 && size_t(hint) < hintsCost.size() ? hintsCost[size_t(hint)] : 0;
}

// ---- saving --------------------------------------------------------------------------------------

void DataManager::SaveGameState(const LevelInfoRef& data) {
    if (!saveInstance_) {
        Log::Error("SaveGameState before the save data was set up; nothing was saved");
        return;
    }
    saveInstance_->SetDirectoryState(data);
    WriteSave();
}

void DataManager::WriteSave(bool tellPlayer) {
    if (!saveInstance_) return;
    // A second window's progress stays in memory: the files are the other game's (nor could Files
    // write them).
    const bool saved = !Files::PersistentDataHeldElsewhere() && saveInstance_->Save(path);
    if (!saved && tellPlayer) TellProgressUnsaved();
}

void DataManager::TellProgressUnsaved() {
    if (saveFailureTold_) return;
    saveFailureTold_ = true;
    if (Files::PersistentDataHeldElsewhere())
        Toast::Show(LocalizedOr(ElementType::second_window, kSecondWindowNotice), kSecondWindowSeconds);
    else
        Toast::Show(LocalizedOr(ElementType::save_failed, kSaveFailedNotice));
}

void DataManager::SaveBalance() { WriteSave(); }

// ---- switches ------------------------------------------------------------------------------------

int DataManager::IsVibrate() const { return PlayerPrefs::GetInt(VIBRATEPPSKEY, 1); }

void DataManager::SetVibrate() {
    PlayerPrefs::SetInt(VIBRATEPPSKEY, IsVibrate() == 1 ? 0 : 1);
    if (IsVibrate() == 1)
        if (auto* v = Vibration()) v->PlayPredefined(3);
}

int DataManager::IsReducedMotion() const { return PlayerPrefs::GetInt(ReducedMotionKey, 0); }

void DataManager::SetReducedMotion() {
    PlayerPrefs::SetInt(ReducedMotionKey, IsReducedMotion() == 1 ? 0 : 1);
    Motion::SetReduced(IsReducedMotion() == 1);
}

int DataManager::IsTaptic() const { return PlayerPrefs::GetInt(TAPTICPPSKEY, 1); }

void DataManager::SetTaptic() {
    PlayerPrefs::SetInt(TAPTICPPSKEY, IsTaptic() == 1 ? 0 : 1);
    if (IsTaptic() == 1)
        if (auto* v = Vibration()) v->HapticImpact(2);
}

void DataManager::SetPrivacy(bool value) { PlayerPrefs::SetInt(PRIVACYPPSKEY, value ? 1 : 0); }

bool DataManager::ShowPrivacy() const { return PlayerPrefs::GetInt(PRIVACYPPSKEY, 1) == 1; }

// ---- language ------------------------------------------------------------------------------------

std::string DataManager::LocaleOf(const std::string& language) const {
    auto it = languageLocales.find(language);
    return it == languageLocales.end() || it->second.empty() ? std::string("en") : it->second;
}

void DataManager::InitLanguage() {
    std::string language = PlayerPrefs::GetString(LanguageKey, kFallbackLanguage);
    if (!Files::IsPlainName(language)) {
        Log::Error("The stored language \"" + language + "\" is not a language name; " + kFallbackLanguage +
                   " is used");
        language = kFallbackLanguage;
    }
    LoadLocalizedText(language);
}

void DataManager::LoadLocalizedText(const std::string& fileName) {
    if (!Files::IsPlainName(fileName)) {
        Log::Error("Refused to load the language \"" + fileName + "\": it is not a language name");
        return;
    }
    WriteMirrors(); // the cached copies as the last load left them, before one is read
    std::string played = fileName;
    std::string mirror;
    std::optional<LocalizationData> data = ReadLanguage(fileName, &mirror);
    if (!data) {
        // A session without labels and categories helps nobody: the first language that loads is
        // played at once, and stored, so the next start does not stumble over the same file.
        for (const std::string& other : Languages) {
            if (other == fileName || !Files::IsPlainName(other)) continue;
            if ((data = ReadLanguage(other, &mirror))) {
                played = other;
                break;
            }
        }
        if (data) {
            Log::Error("The language \"" + fileName + "\" could not be loaded; \"" + played + "\" is played instead");
            PlayerPrefs::SetString(LanguageKey, played);
        } else if (!Languages.empty()) {
            PlayerPrefs::SetString(LanguageKey, Languages.front());
        }
    }
    if (!data) {
        Log::Error("No language file could be loaded; the labels and categories in place are kept");
        return;
    }

    const std::string file = played + ".json";
    if (!mirror.empty()) MirrorLater(Files::Combine(Files::PersistentDataPath(), file), std::move(mirror));
    CheckLanguage(*data, file, LocaleOf(played));
    localizedText.clear();
    playedFile_ = file;
    fallbackLogged_.clear();
    for (auto& item : data->gameItems) {
        if (!localizedText.emplace(item.key, std::move(item.value)).second)
            Log::Warning("The language file " + file + " defines the label " + std::to_string(int32_t(item.key)) +
                         " twice; the first text is kept");
    }
    levelsData = std::move(data->tasksData);
    Log::Debug("random letter list " + JoinLetters(data->randomLetters));
    randomLetters = std::move(data->randomLetters);
    isLocalizedTextReady = true;
    text::SetCulture(LocaleOf(played));
}

// The cache is only read by a later start whose installed copy is broken: on a first start its write
// (and the disk's flush) waits until the first frame is up. It is written sooner if the language is
// loaded again, or the game is paused, quits or loses this service.
void DataManager::MirrorLater(std::string cachedPath, std::string text) {
    mirrors_.emplace_back(std::move(cachedPath), std::move(text));
    if (!HasRoutine(mirrorRoutine_)) mirrorRoutine_ = StartCoroutine(WriteMirrorsOnceAFrameIsUp());
}

Routine DataManager::WriteMirrorsOnceAFrameIsUp() {
    const int64_t loadedAt = Time::frameCount();
    co_await WaitUntil{[loadedAt] { return Time::frameCount() > loadedAt + 1; }}; // the next frame is drawn
    WriteMirrors();
}

void DataManager::WriteMirrors() {
    std::vector<std::pair<std::string, std::string>> mirrors;
    mirrors.swap(mirrors_);
    for (const auto& [path, text] : mirrors) {
        const std::optional<std::string> old = Files::Exists(path) ? Files::ReadAll(path) : std::nullopt;
        if (!old || *old != text) Files::WriteAtomic(path, text);
    }
}

std::string DataManager::GetLocalizedValue(ElementType key) const {
    auto it = localizedText.find(key);
    return it == localizedText.end() ? std::string(kMissingLabel) : it->second;
}

std::string DataManager::LocalizedOr(ElementType key, std::string english) {
    const DataManager* data = Instance();
    if (!data || !data->isLocalizedTextReady) return english;
    if (auto it = data->localizedText.find(key); it != data->localizedText.end() && !it->second.empty()) return it->second;
    if (data->fallbackLogged_.insert(key).second)
        Log::Warning("The language file " + data->playedFile_ + " has no text for the label " +
                     std::to_string(int32_t(key)) + "; the English text is shown");
    return english;
}

void DataManager::ZeroingHintAfterLanguageChanged() {
    if (!saveInstance_) return;
    saveInstance_->ZeroingLetters();
    WriteSave();
}

// ---- unlocking -----------------------------------------------------------------------------------

std::vector<std::string> DataManager::GetUnlockedDirs() const {
    std::vector<std::string> opened;
    for (const auto& dir : levelsData)
        if (dir.orderNumber <= unlockedAtStart) opened.push_back(dir.name);
    if (saveInstance_)
        for (auto& name : saveInstance_->GetUnlockedDirectories()) opened.push_back(std::move(name));
    return opened;
}

void DataManager::UnlockNextLevels(const std::vector<std::string>& opened,
                                   const std::vector<const TasksDictionary*>& sorted) {
    if (!saveInstance_ || unlockStep <= 0) return;
    std::unordered_set<std::string> skip(opened.begin(), opened.end());
    int added = 0;
    for (const TasksDictionary* dir : sorted) {
        if (added >= unlockStep) break;
        if (!dir || !skip.insert(dir->name).second) continue;
        saveInstance_->SetDirectoryState(saveInstance_->GetDirectoryState(dir->name));
        ++added;
    }
}

std::vector<const TasksDictionary*> DataManager::SortedDirs() const {
    std::vector<const TasksDictionary*> sorted;
    sorted.reserve(levelsData.size());
    for (const auto& dir : levelsData) sorted.push_back(&dir);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TasksDictionary* a, const TasksDictionary* b) { return a->orderNumber < b->orderNumber; });
    return sorted;
}

} // namespace pictavo
