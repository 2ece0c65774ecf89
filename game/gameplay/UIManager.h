#pragma once
// The controller of the gameplay screen. When the level starts it puts the puzzle on screen: the
// picture (or the pictograph line), the answer slots in rows, the tiles one by one, and what the
// saved progress says hints already revealed or removed. It wires the hint, earn-coins and back
// buttons, checks results, runs the wrong-answer and completion sequences, and owns the two
// class-wide events through which hints and completion reach the level state.
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "game/data/HintTable.h"
#include "game/data/Records.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pictavo {

struct AdReward;
class Button;
class HandPointer;
class Image;
class Letter;
class LetterField;
class ParticleBurst;
class Text;

class UIManager : public Singleton<UIManager> {
public:
    // ---- scene references ------------------------------------------------------------------------
    Image* taskImage = nullptr;
    Text* taskText = nullptr;
    Text* taskLevel = nullptr; // the top bar's level number: cleared at level start, then filled
    Prefab letterTemplate;
    Prefab letterFieldTemplate;
    GameObject* lettersBoard = nullptr;
    GameObject* lettersFields = nullptr;
    Prefab horizontalLayoutTemplate;
    GameObject* levelCompletePanel = nullptr;
    GameObject* coinText = nullptr; // the coin pill (tagged "coinText"): rewarded coins fly to it
    GameObject* hintsPanel = nullptr;
    GameObject* earnCoinsPanel = nullptr;
    std::array<Button*, kHints.size()> buttons{}; // by hint index
    Button* backBtn = nullptr;
    Button* earnCoins = nullptr;
    ParticleBurst* levelCompleteEffect = nullptr;
    // Our own: the top bar's category name, and the hint buttons' price badges (the amount label,
    // inside the badge's pill).
    Text* levelTitle = nullptr;
    std::array<Text*, kHints.size()> hintPrices{};
    // The badge's amount as built, and a badge whose price the balance falls short of: its pill
    // and coin, and its amount.
    Color priceText = Color::FromBytes(0x1E, 0x1B, 0x2E);
    Color shortPriceTint = Color::FromBytes(0xC4, 0xC0, 0xD2);
    Color shortPriceText = Color::FromBytes(0x4A, 0x46, 0x59);

    // ---- filled at level start ---------------------------------------------------------------------
    std::vector<Letter*> letterList;
    std::vector<LetterField*> letterFieldsList;
    std::string currentAnswer;

    // The first colour of the tuning's card colours, set at every level start. Nothing reads it (the
    // board has the game's own colours); kept as the level's colour for screens that want one.
    static inline Color levelColor;
    static inline Event<int, std::vector<int32_t>> OnHintUsed;
    static inline Event<> OnLevelComplete;
    // The three fields above at their first values, the events without listeners: when the screen
    // goes, and before every test.
    static void ResetClassState();

    // Slot fill while the completion sequence shows white letters: the success green darkened
    // until white reads on it.
    Color successFill = Color::FromBytes(0x25, 0x85, 0x50);

    // Timings in seconds; the scene sets them from the "timings" of assets/config/game.json, under
    // the names in the comments.
    float tileDealInterval = 0.06f;      // "tileDealInterval": between two tiles of the deal
    float afterDealPause = 0.4f;         // "afterDealPause": after the last tile, before saved hints return
    float wrongAnswerDelay = 0.5f;       // "wrongAnswerDelay": a full wrong answer, until it turns red
    float wrongAnswerHold = 1.0f;        // "wrongAnswerHold": how long the red letters stay
    // The wrong answer's shake of the rows: world units (100 canvas units) and seconds.
    float wrongShakeAmount = 0.25f;
    float wrongShakeDuration = 0.3f;
    float solveEndPause = 0.5f;          // "solveEndPause": after the solve hint's last letter
    float completionDelay = 0.5f;        // "completionDelay": a right answer, until the celebration
    float completionSlotInterval = 0.03f; // "completionSlotInterval": between two slots turning green
    float completionHold = 1.0f;         // "completionHold": how long the green slots stay

    // ---- level start -------------------------------------------------------------------------------
    void SpawnTask(const LevelInfoRef& record, GameType kind);
    std::vector<Letter*> CreateLetterList(const std::vector<std::string>& pool);
    std::vector<LetterField*> CreateLetterFields(const std::vector<std::string>& answer);
    Routine SpawnLetters(std::vector<Letter*> letters, LevelInfoRef record);
    Routine RevealSavedLetters(std::vector<LetterField*> fields, std::vector<Letter*> letters);

    // ---- the busy board ----------------------------------------------------------------------------
    // While the tiles are dealt (until the saved hints are back), a solve runs, the completion plays
    // or Back has started the scene change, the board takes no taps, keys or swipes, no hint is
    // applied and neither the hint buttons nor the free-coins button open their popups: a hint then
    // would race the deal for its tiles, or land on the next puzzle's record.
    enum class Busy { Idle, Dealing, Solving, Completing, Leaving };
    Busy BusyState() const;
    bool IsBusy() const { return BusyState() != Busy::Idle; }
    // The hint, earn-coins or level-complete popup is up.
    bool PopupOpen() const;
    static const char* Describe(Busy state);

    // ---- input and check ---------------------------------------------------------------------------
    void ClearAll();
    // A tap on a slot: its letter goes back, unless the board is busy.
    void ClearSlot(LetterField* slot);
    void CheckResult(bool isCorrect);
    Routine WrongAnsAnim();
    // The answer the wrong-answer mark stands for (the slot letters, "|" after each); empty: no mark.
    const std::string& MarkedAnswer() const { return markedAnswer_; }

    // ---- hints -------------------------------------------------------------------------------------
    void HintClicked(int index);
    // Applies hint `index` to the board (the hint's own code, by index) and raises the hint-used
    // event. False, and nothing applied, while the board is busy.
    bool UseHint(int index);
    static void HintEvent(int hint, const std::vector<int32_t>& obj);
    Routine solvePuzzle();

    // ---- coins and completion ----------------------------------------------------------------------
    void RewardEarnCoin(int amount);
    // A watched rewarded video: the hint applied (unless the board is busy), the coins sent flying.
    void TakeAdReward(AdReward& reward);
    Routine LevelCompleted();
    bool IsCompleting() const { return completing_; }
    // The hand showing a new player the first tap, while it is there.
    HandPointer* handPointer() const { return handPointer_.get(); }

    // ---- desktop keyboard --------------------------------------------------------------------------
    // A typed letter taps the first free tile showing it; Backspace clears the slot filled last. Like
    // a tap, neither reaches a tile or slot that something drawn over it covers.
    void TypeLetters(const std::string& typed);
    void EraseLastLetter();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SubscribeForEvents();
    void AddButtonsListeneres();
    // The picture of puzzle `pictureNumber` of the category: its place in the language file.
    void LoadPicture(const std::string& category, int32_t pictureNumber);
    void ShowTaskText(const CurrentTask& task);
    void ShowLevelFacts(const CurrentTask& task, const LevelInfo& record);
    // Each badge shows its price, greyed while the balance is short of it; redrawn only when the
    // balance or a price has changed since it last was.
    void ShowHintPrices();
    using PriceState = std::array<int32_t, kHints.size() + 1>; // the balance, then each hint's price
    std::optional<PriceState> shownPriceState_;
    void RecordSolve();
    std::string SlotLetters() const;
    void ShowWrongMark(const std::string& answer);
    // Stops the wrong-answer flashes and takes the mark away; the letters rest in their colours.
    void EndWrongAnswer();
    // The in-game share button of this scene, shown or not.
    class GameplayShareBtn* ShareButton() const;

    int startListener_ = 0;
    int rewardListener_ = 0;
    bool dealing_ = false;
    bool solving_ = false;
    bool completing_ = false;
    bool leaving_ = false;
    std::vector<RoutineId> wrongRoutines_;
    std::string markedAnswer_;
    Weak<HandPointer> handPointer_; // on the game's first board, until the first tile tap
};

} // namespace pictavo
