#pragma once
// The game data service: one scene object, created with the first scene that holds it and kept
// across scene loads, reached through DataManager::Instance(). It holds the tuning values (set by
// ApplyConfig from assets/config/game.json), the catalogue and labels of the loaded language, the
// coin balance, the save store and the task record of the current category.
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Singleton.h"
#include "game/data/HintTable.h"
#include "game/data/Records.h"
#include "game/data/SaveManager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pictavo {

class GameObject;

class DataManager : public Singleton_DDOL<DataManager> {
public:
    // ---- tuning values (scene set-up / ApplyConfig) ---------------------------------------------
    // defaultGameType, the pixelate steps, finalImage, animationSpeed, isMovingAimType and
    // adInterval are read by no screen (every category's picture is drawn whole): kept, with their
    // values, for content authors.
    GameType defaultGameType = GameType::Default;
    std::vector<std::string> randomLetters; // filler letters, one letter each; replaced by each language load
    std::vector<Color> colors;             // category card tints, one per list position
    int32_t howMuchLettersOnBoard = 14;
    int32_t defaultWinCoins = 10;          // paid for a puzzle whose cost is 0
    int32_t startCoins = 100;              // balance of a new save
    int32_t pixelateFirst = 15;
    int32_t pixelateSecond = 20;
    int32_t pixelateThird = 25;
    int32_t finalImage = 50;
    float animationSpeed = 4.0f;
    bool isMovingAimType = false;
    bool enableLevelLocking = false;       // the completion chain of the unlocking rules
    int32_t unlockedAtStart = 2;
    int32_t unlockStep = 1;
    std::vector<int32_t> unlockGlimmetsCount; // solved puzzles needed, per list position
    bool RemoveClearButtons = true;

    // ---- state -----------------------------------------------------------------------------------
    std::string currentDir;
    std::vector<TasksDictionary> levelsData;
    bool isLocalizedTextReady = false;
    std::string path;                      // full path of the save file
    CurrentTask dictionary;                // filled by GetData
    int32_t coins = 0;
    std::unordered_map<ElementType, std::string> localizedText;
    std::vector<std::string> Languages{"english", "spanish", "turkish"};
    std::vector<int32_t> hintsCost = DefaultHintPrices(); // by hint index (game/data/HintTable.h)
    int32_t adInterval = 0;
    // Text culture of each language (case mapping); a language without an entry uses "en".
    std::map<std::string, std::string> languageLocales{{"english", "en"}, {"spanish", "es"}, {"turkish", "tr"}};
    // Each language's own name for the language chooser ("Türkçe"); the file name when absent.
    std::map<std::string, std::string> languageNames;

    SaveManager* saveInstance() const { return saveInstance_.get(); }

    static constexpr const char* VIBRATEPPSKEY = "VIBRATEPPSKEY";
    static constexpr const char* PRIVACYPPSKEY = "PRIVACYPPSKEY";
    static constexpr const char* TAPTICPPSKEY = "TAPTICPPSKEY";
    static constexpr const char* LanguageKey = "language";
    static constexpr const char* DefaultLanguage = "english"; // played while the preference is absent
    // Ours: the category whose board was opened last (the main menu's continue card).
    static constexpr const char* LastCategoryKey = "LastCategory";
    // Ours: 1 when the player asked for reduced motion (still screens in place of moving ones).
    static constexpr const char* ReducedMotionKey = "ReducedMotion";
    static constexpr const char* SaveFileName = "saves.json";

    // ---- class-wide ------------------------------------------------------------------------------
    static inline int32_t gameCount = 0;
    // A category's progress record handed over to be stored (LevelManager::OnDataSave is this event:
    // the level state raises it, the data service below it listens).
    static inline Event<LevelInfoRef> OnProgressToSave;
    static inline std::string currentNotificationAnswer;
    static inline std::optional<std::string> currentNotificationDisplay; // its display form, if the puzzle has one
    // The fields above at their first values (OnProgressToSave without listeners).
    static void ResetClassState();

    // ---- lifecycle -------------------------------------------------------------------------------
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // ---- tasks -----------------------------------------------------------------------------------
    CurrentTask GetData();
    CurrentTask GetData(const std::string& dirName);
    // The puzzles of the first category of that name; nothing for an unknown name. The pointer stays
    // valid until the next language load.
    const std::vector<TaskExample>* GetTasksInfo(const std::string& dirname) const;

    // ---- coins -----------------------------------------------------------------------------------
    int32_t GetCoinsCount() const { return coins; }
    void EarnCoins(int32_t value);
    // Takes the price of hint number `hint`; `obj` is not used.
    void SpendCoins(int hint, GameObject* obj = nullptr);
    // The price of hint number `hint` from hintsCost (the one table of prices; LevelManager::hintsCost
    // reads it), 0 for a number outside the table.
    int32_t HintPrice(int hint) const;

    // ---- saving ----------------------------------------------------------------------------------
    // Stores one category's progress and writes the save file.
    void SaveGameState(const LevelInfoRef& data);
    // The notice a failed write of the save file shows, once per run: the game goes on with the
    // progress in memory, but the player should know it will not outlast the run.
    static constexpr const char* kSaveFailedNotice = "Progress can't be saved";
    // Shown in its place as the game opens when another running game writes the data folder (a
    // second window or tab): this one plays, and nothing of it is saved. Longer than most notices,
    // as it is read before anything is played.
    static constexpr const char* kSecondWindowNotice = "Pictavo is open in another window or tab: progress made here won't be saved";
    static constexpr float kSecondWindowSeconds = 6;
    // Told once, ever, where the browser clears the data of a site left unvisited for a week (Safari
    // in a tab): how to keep the progress. The preference remembers it was told.
    static constexpr const char* kStorageMayExpireNotice =
        "Safari clears a site's data after 7 days without a visit: to keep your progress, tap Share, then Add to Home Screen";
    static constexpr const char* StorageNoticeKey = "StorageNoticeShown";
    static constexpr float kStorageNoticeSeconds = 8;
    void TellStorageMayExpire();
    void InitializeSaveData();
    // The save file and the preferences read again after another progress was put in their place
    // (an imported progress code): the balance, the categories, the language, text size and motion.
    void ReloadProgress();
    // Writes the save file as it is in memory, so a balance just changed outlives a crash (a coin
    // flight that has landed, a daily bonus); a failure is told like that of any other save.
    void SaveBalance();

    // ---- switches --------------------------------------------------------------------------------
    int IsVibrate() const;
    void SetVibrate();
    int IsTaptic() const;
    void SetTaptic();
    // 1 while reduced motion is on (off when absent or anything but 1); the switch flips it and
    // applies it at once.
    int IsReducedMotion() const;
    void SetReducedMotion();
    void SetPrivacy(bool value);
    bool ShowPrivacy() const;

    // ---- language --------------------------------------------------------------------------------
    // Loads labels, catalogue and filler letters of a language; when its file reads nowhere, of the
    // first of Languages that does (stored as the language), and when none does, keeps what is loaded.
    void LoadLocalizedText(const std::string& fileName);
    std::string GetLocalizedValue(ElementType key) const;
    // The played language's text of a label, or `english` before any language is loaded or when the
    // loaded file lacks the label (or leaves it empty); a loaded file without the label is logged,
    // once per label and language load.
    static std::string LocalizedOr(ElementType key, std::string english);
    void InitLanguage();
    void ZeroingHintAfterLanguageChanged();
    // The locale used for case mapping while `language` is played.
    std::string LocaleOf(const std::string& language) const;

    // ---- unlocking -------------------------------------------------------------------------------
    std::vector<std::string> GetUnlockedDirs() const;
    void UnlockNextLevels(const std::vector<std::string>& opened, const std::vector<const TasksDictionary*>& sorted);
    // The catalogue in list order: ascending orderNumber, equal numbers in file order.
    std::vector<const TasksDictionary*> SortedDirs() const;

private:
    const TasksDictionary* FindDir(const std::string& name) const;
    void IndexDirs() const;
    void SetCoins(int64_t value);
    // Writes the save file; the first failure of the run is told to the player unless the game is
    // closing (nobody would see the notice).
    void WriteSave(bool tellPlayer = true);
    // Once a run: the progress of this run will not outlast it.
    void TellProgressUnsaved();
    // Copies of installed language files waiting to be written into the cache folder.
    void MirrorLater(std::string cachedPath, std::string text);
    Routine WriteMirrorsOnceAFrameIsUp();
    void WriteMirrors();

    std::unique_ptr<SaveManager> saveInstance_;
    Event<LevelInfoRef>::Id saveListener_ = 0;
    bool saveFailureTold_ = false;
    // Category name -> its first position in levelsData: the list asks for every category by name,
    // so a search through the catalogue per card would grow with the square of the categories.
    // levelsData may be replaced or edited at any time; a hit is checked against it and a miss
    // searches again, so the index is only ever a shortcut.
    mutable std::unordered_map<std::string, size_t> dirIndex_;
    // The language file loaded last, and the labels it lacked that were shown in English since.
    std::string playedFile_;
    mutable std::unordered_set<ElementType> fallbackLogged_;
    std::vector<std::pair<std::string, std::string>> mirrors_; // cache path, installed text
    RoutineId mirrorRoutine_ = 0;
};

} // namespace pictavo
