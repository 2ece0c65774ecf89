#pragma once
// The state of the puzzle being played. All of it is class-wide so the board, the letter input and the
// hints read it without a reference to the component; every level start overwrites it.
//
// The component itself: on creation it starts the level (Initialize) and listens to the board's hint
// and level-complete events; on its first frame it announces the level start; it hands the
// category's progress record to the data service on pause, resume, quit and when the scene is left.
#include "engine/Component.h"
#include "engine/Event.h"
#include "game/data/DataManager.h"
#include "game/data/Records.h"

#include <optional>
#include <string>
#include <vector>

namespace pictavo {

class LevelManager : public Component {
public:
    static inline std::string rightAnswer;          // lower case, spaces kept
    static inline std::string rightAnswerNoSpaces;  // what the slots are compared with
    static inline int32_t completeLvlCoins = 0;
    // A letter is one grapheme cluster ("e" + U+0301 is one letter), carried as its UTF-8 text: one
    // per tile and per slot, and what saved reveal indices count.
    static inline std::vector<std::string> rightAnswerList; // answer letters not yet fixed, spaces counted
    static inline std::vector<std::string> fullList;        // the tile pool, shuffled
    // Hint prices by hint index (game/data/HintTable.h): a read of DataManager::hintsCost, the one
    // table of them (empty without a data service).
    static const std::vector<int32_t>& hintsCost();
    static inline std::optional<std::vector<int32_t>> openLetterFieldsIndex; // [first, count]
    static inline LevelInfoRef infoTosave;               // the save store's own record
    static inline GameType type = GameType::Default;
    static inline std::vector<int32_t> revealedLetterIndex;

    // The data service's OnProgressToSave: raised here, heard by the data service below this layer.
    static inline Event<LevelInfoRef>& OnDataSave = DataManager::OnProgressToSave;
    static inline Event<LevelInfoRef, GameType> OnLevelStart;

    // Every class-wide field above back at its first value, OnLevelStart without listeners (and
    // IsLevelReady false). OnDataSave is the data service's event and goes with its state. A field
    // added above is added there too.
    static void ResetClassState();

    static void Initialize();
    static std::vector<std::string> CreateListOfLetters(const std::vector<std::string>& randomLetters);
    // What hint `hint` leaves in the progress record (the hint-used event's listener).
    static void SetLevelState(int hint, const std::vector<int32_t>& data);
    static bool isLetterRemoved();
    static void SetNewGameState();
    static void SaveCurrentGameState();
    // Reads of infoTosave and hintsCost() for callers outside the board; nothing in the game calls
    // them today.
    static LevelInfoRef GetCurrentState() { return infoTosave; }
    static const std::vector<int32_t>& GetCostValues() { return hintsCost(); }
    // True when the last Initialize ran to the end.
    static bool IsLevelReady() { return levelReady_; }

    static constexpr const char* kStartMenuError =
        "You should start the game from 'StartMenu' scene. Or some references are broken";

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static void InitializeSteps();
    static inline bool levelReady_ = false;
    int hintListener_ = 0;
    int completeListener_ = 0;
};

} // namespace pictavo
