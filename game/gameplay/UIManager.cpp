#include "game/gameplay/UIManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Motion.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/gameplay/AnswerLayout.h"
#include "game/gameplay/BoardEffects.h"
#include "game/gameplay/CoinAnimationManager.h"
#include "game/gameplay/HandPointer.h"
#include "game/gameplay/HintPopup.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UnfixedLetters.h"
#include "game/gameplay/Letter.h"
#include "game/gameplay/LetterField.h"
#include "game/gameplay/LettersBoard.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/services/AdsManager.h"
#include "game/services/GameplayShareBtn.h"
#include "game/services/NotificationManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace pictavo {
namespace {
bool AnyEmpty(const std::vector<LetterField*>& fields) {
    return std::any_of(fields.begin(), fields.end(), [](const LetterField* f) { return f->isEmpty; });
}

int CountEmpty(const std::vector<LetterField*>& fields) {
    return int(std::count_if(fields.begin(), fields.end(), [](const LetterField* f) { return f->isEmpty; }));
}

// The saved reveals this answer can show, once each, in saved order; says what it leaves out. What
// it leaves out is not lost: the record keeps it for the answer it was bought on.
std::vector<int32_t> UsableReveals(const std::vector<int32_t>& saved, const std::vector<LetterField*>& fields) {
    std::vector<int32_t> usable;
    for (int32_t x : saved) {
        if (x < 0 || size_t(x) >= fields.size()) {
            Log::Error("A saved revealed letter (slot " + std::to_string(x) + ") lies outside the answer of " +
                       std::to_string(fields.size()) + " letters; it is not shown but stays saved");
        } else if (std::find(usable.begin(), usable.end(), x) != usable.end()) {
            Log::Warning("The saved revealed letters name slot " + std::to_string(x) + " twice; it is revealed once");
        } else if (fields[size_t(x)]->isLocked) {
            Log::Info("A saved revealed letter (slot " + std::to_string(x) +
                      ") is pre-filled in this answer; it is not shown again but stays saved");
        } else {
            usable.push_back(x);
        }
    }
    return usable;
}

void Require(const void* reference, const char* what) {
    if (!reference) throw std::invalid_argument(what);
}
} // namespace

// ---- lifecycle -----------------------------------------------------------------------------------

void UIManager::Awake() {
    Register(this);
    Log::Info("awake called");
    try {
        SubscribeForEvents();
        AddButtonsListeneres();
    } catch (const std::invalid_argument& e) {
        Log::Error(std::string("There is no reference to ") + e.what());
    } catch (const std::exception& e) {
        Log::Error(LevelManager::kStartMenuError);
        Log::Error(std::string("The gameplay screen could not be wired: ") + e.what());
    }
    if (auto* ads = AdsManager::Instance()) ads->ShowBannerAd();
    rewardListener_ = AdsManager::OnRewardEarned.Add([this](AdReward& reward) { TakeAdReward(reward); });
}

void UIManager::SubscribeForEvents() {
    startListener_ = LevelManager::OnLevelStart.Add([this](LevelInfoRef record, GameType kind) { SpawnTask(record, kind); });
}

void UIManager::AddButtonsListeneres() {
    for (int i = 0; i < kHintCount; ++i) {
        Require(buttons[size_t(i)], "the hint button in UIManager.buttons");
        buttons[size_t(i)]->onClick.Add([this, i] { HintClicked(i); });
    }
    Require(earnCoins, "the earn-coins button in UIManager.earnCoins");
    earnCoins->onClick.Add([this] {
        // Like the hint buttons: its popup would open over the deal, a solve or "Well done!".
        if (IsBusy()) return;
        if (earnCoinsPanel) earnCoinsPanel->SetActive(true);
        board::PlaySound("blup");
    });
    Require(backBtn, "the back button in UIManager.backBtn");
    backBtn->onClick.Add([this] {
        leaving_ = true;
        StaticBehaviors::LoadScene("PuzzlesScene");
        if (auto* ads = AdsManager::Instance()) ads->HideBannerAd();
    });
}

GameplayShareBtn* UIManager::ShareButton() const {
    std::vector<GameplayShareBtn*> found;
    Engine::Get().SceneRoot()->GetComponentsInChildren(found, true);
    return found.empty() ? nullptr : found.front();
}

void UIManager::ResetClassState() {
    levelColor = Color{};
    OnHintUsed.Clear();
    OnLevelComplete.Clear();
}

void UIManager::OnDestroy() {
    ResetClassState();
    LevelManager::OnLevelStart.Remove(startListener_);
    AdsManager::OnRewardEarned.Remove(rewardListener_);
}

void UIManager::Update() {
    // The balance changes in many places (each coin of a flight as it lands, a video reward, a
    // purchase, a price table changed meanwhile): the badges follow it every frame, popups or not.
    ShowHintPrices();
    // Each key stands for a tap and reaches only what a tap would reach (TypeLetters, EraseLastLetter):
    // a popup of the screen, an ad, an alert or a prompt over the board takes the keys as it takes taps.
    if (!IsBusy()) {
        const Engine& engine = Engine::Get();
        if (!engine.TypedText().empty()) TypeLetters(engine.TypedText());
        if (engine.GetKeyDown("backspace")) EraseLastLetter();
    }
    // A letter removed, changed or filled by a hint ends the wrong answer and its mark.
    if (!markedAnswer_.empty() && SlotLetters() != markedAnswer_) EndWrongAnswer();
}

bool UIManager::PopupOpen() const {
    for (const GameObject* popup : {hintsPanel, earnCoinsPanel, levelCompletePanel})
        if (popup && popup->activeInHierarchy()) return true;
    return false;
}

// ---- level start ---------------------------------------------------------------------------------

void UIManager::SpawnTask(const LevelInfoRef& record, GameType) {
    DataManager* data = DataManager::Instance();
    if (!record || !data) {
        Log::Error(LevelManager::kStartMenuError);
        return;
    }
    const CurrentTask task = data->GetData();
    DataManager::currentNotificationAnswer = LevelManager::rightAnswer;
    DataManager::currentNotificationDisplay = task.displayAnswer;
    if (auto* notifications = Engine::Get().services().phone.notifications) notifications->CancelAllPending();
    NotificationManager::ScheduleLocalNotification();
    if (GameplayShareBtn* share = ShareButton()) share->gameObject()->SetActive(true);
    if (LevelManager::isLetterRemoved() && buttons[kRemoveLetters]) buttons[kRemoveLetters]->interactable = false;
    LoadPicture(record->directoryName, task.pictureNumber);
    if (!data->colors.empty()) levelColor = data->colors.front();
    StaticBehaviors::SetCoinsText();
    ShowTaskText(task);
    if (taskLevel) taskLevel->text.clear();
    ShowLevelFacts(task, *record);
    currentAnswer = LevelManager::rightAnswer;
    letterList = CreateLetterList(LevelManager::fullList);
    letterFieldsList = CreateLetterFields(LevelManager::rightAnswerList);
    dealing_ = true;
    StartCoroutine(SpawnLetters(letterList, record));
    board::PlaySound("start");
}

void UIManager::LoadPicture(const std::string& category, int32_t pictureNumber) {
    const std::string path = category + "/" + std::to_string(pictureNumber);
    TexturePtr picture = Resources::LoadTexture(path);
    if (!picture) {
        Log::Error("You made a mistake in filenames in the Resources folder probably");
        return;
    }
    if (taskImage) taskImage->sprite = picture;
}

void UIManager::ShowLevelFacts(const CurrentTask& task, const LevelInfo& record) {
    const DataManager* data = DataManager::Instance();
    if (levelTitle) levelTitle->text = text::ToUpper(task.localizedDir);
    // Where the player is: "Level 2 · 2/25", the level in the played language's words, then its
    // place among the category's puzzles.
    if (taskLevel && data) {
        const std::string level = std::to_string(record.currentLevel);
        taskLevel->text = text::Format(data->GetLocalizedValue(ElementType::level_n), level) + " \u00B7 " + level + "/" +
                          std::to_string(task.dirLength);
    }
    ShowHintPrices();
}

void UIManager::ShowHintPrices() {
    const DataManager* data = DataManager::Instance();
    if (!data) return;
    PriceState state{data->coins};
    for (int i = 0; i < kHintCount; ++i) state[size_t(i) + 1] = data->HintPrice(i);
    if (state == shownPriceState_) return;
    shownPriceState_ = state;
    for (size_t i = 0; i < hintPrices.size(); ++i) {
        Text* amount = hintPrices[i];
        if (!amount) continue;
        const int32_t price = data->HintPrice(int(i));
        const bool shortOf = data->coins < price;
        amount->text = std::to_string(price);
        amount->color = shortOf ? shortPriceText : priceText;
        std::vector<Image*> pictures;
        if (GameObject* badge = amount->gameObject()->parent()) badge->GetComponentsInChildren(pictures);
        for (Image* picture : pictures) picture->color = shortOf ? shortPriceTint : Color::White();
    }
}

void UIManager::ShowTaskText(const CurrentTask& task) {
    if (!taskText) return;
    if (task.imageText) taskText->text = *task.imageText;
    taskText->gameObject()->SetActive(task.imageText.has_value());
    // The pictograph line is the puzzle: the composed picture stays loaded for the level-complete
    // panel, but is not drawn under the line.
    if (taskImage) taskImage->SetEnabled(!task.imageText.has_value());
}

std::vector<Letter*> UIManager::CreateLetterList(const std::vector<std::string>& pool) {
    std::vector<Letter*> tiles;
    for (const std::string& c : pool) {
        Letter* tile = letterTemplate.Instantiate<Letter>(lettersBoard);
        if (!tile) break;
        tile->textField->text = text::ToUpper(c);
        tile->Clicked.Add([this](Letter* tapped) {
            if (IsBusy()) return;
            if (HandPointer* hand = handPointer_.get()) hand->Dismiss();
            handPointer_.Reset();
            StaticBehaviors::LetterClick(tapped, letterFieldsList, [this](bool ok) { CheckResult(ok); });
        });
        tiles.push_back(tile);
    }
    return tiles;
}

std::vector<LetterField*> UIManager::CreateLetterFields(const std::vector<std::string>& answer) {
    const DataManager* data = DataManager::Instance();
    const bool clearable = data && data->RemoveClearButtons;
    const auto& range = LevelManager::openLetterFieldsIndex;
    const AnswerRows rows = LayoutAnswer(answer, range);
    std::vector<LetterField*> fields;
    for (const auto& row : rows.rows) {
        GameObject* rowObject = horizontalLayoutTemplate.Instantiate(lettersFields);
        if (!rowObject) break;
        rowObject->transform().SetSize(LettersBoard::kCellSize);
        for (const AnswerCell& cell : row) {
            GameObject* slotObject = letterFieldTemplate.Instantiate(rowObject);
            if (!slotObject) break;
            slotObject->transform().SetSize(LettersBoard::kCellSize);
            auto* field = slotObject->GetComponent<LetterField>();
            if (cell.gap) {
                field->MakeGap();
                continue;
            }
            if (cell.prefilled) {
                field->PlayClip("FieldFadeIn");
                field->Lock(text::ToUpper(cell.letter));
            }
            fields.push_back(field);
            if (clearable) field->AddClearButton();
        }
    }
    if (range && range->size() >= 2 && rows.prefilledCount > 0)
        UnfixedLetters::FixRange(LevelManager::rightAnswerList, (*range)[0], rows.prefilledCount);
    return fields;
}

Routine UIManager::SpawnLetters(std::vector<Letter*> letters, LevelInfoRef record) {
    // With reduced motion the whole board is there at once, still: no tile after tile, no pop.
    if (Motion::Reduced()) {
        for (Letter* tile : letters) tile->Show(false);
    } else {
        for (Letter* tile : letters) {
            tile->Show(true);
            co_await WaitForSeconds{tileDealInterval};
        }
    }
    co_await WaitForSeconds{afterDealPause};
    RoutineId restore = 0;
    if (record->revealedLettersIndex) {
        try {
            restore = StartCoroutine(RevealSavedLetters(letterFieldsList, letterList));
        } catch (const std::exception&) {
            Log::Error("an error occured");
        }
    }
    if (record->isLettersRemoved)
        StaticBehaviors::RemoveWrongLetters(letterFieldsList, letterList, LevelManager::rightAnswerList);
    // The deal lasts until the saved letters are back: a tap before then would race them for tiles.
    if (restore) co_await WaitUntil{[this, restore] { return !HasRoutine(restore); }};
    dealing_ = false;
    Log::Info("The tiles are dealt");
    const DataManager* data = DataManager::Instance();
    if (lettersBoard && data && HandPointer::IsDue(data->saveInstance(), *record))
        handPointer_.Reset(HandPointer::Create(lettersBoard));
    // A board the restore filled whole (a solve paid for before the player left) completes now.
    StaticBehaviors::CheckAnswer(letterFieldsList, [this](bool ok) { CheckResult(ok); });
}

// Restores the saved reveals one per frame; a letter whose tile a player put elsewhere takes that tile
// back. Neither the record nor revealedLetterIndex changes here: an entry this answer cannot show
// (another language's longer answer, a slot pre-filled here) is skipped, and the next hint event
// writes the list back whole.
Routine UIManager::RevealSavedLetters(std::vector<LetterField*> fields, std::vector<Letter*> letters) {
    std::vector<int32_t> pending = UsableReveals(LevelManager::revealedLetterIndex, fields);
    while (!pending.empty()) {
        const int32_t x = pending.front();
        pending.erase(pending.begin());
        if (!StaticBehaviors::RestoreLetter(fields, letters, LevelManager::rightAnswerList, size_t(x), false)) continue;
        co_await NextFrame{};
    }
}

// ---- the busy board ------------------------------------------------------------------------------

UIManager::Busy UIManager::BusyState() const {
    if (leaving_) return Busy::Leaving;
    if (completing_) return Busy::Completing;
    if (solving_) return Busy::Solving;
    if (dealing_) return Busy::Dealing;
    return Busy::Idle;
}

const char* UIManager::Describe(Busy state) {
    switch (state) {
    case Busy::Idle: return "idle";
    case Busy::Dealing: return "dealing the tiles";
    case Busy::Solving: return "solving the puzzle";
    case Busy::Completing: return "completing the level";
    case Busy::Leaving: return "leaving the puzzle";
    }
    return "busy";
}

// ---- input and check -----------------------------------------------------------------------------

void UIManager::ClearAll() {
    if (!IsBusy()) StaticBehaviors::ClearAll(letterFieldsList);
}

void UIManager::ClearSlot(LetterField* slot) {
    if (!IsBusy()) StaticBehaviors::Clear(slot);
}

void UIManager::CheckResult(bool isCorrect) {
    if (completing_) return; // a right answer completes the level once
    if (isCorrect) {
        completing_ = true;
        // A popup left open would sell a hint over "Well done!", for the next puzzle's record.
        if (hintsPanel) hintsPanel->SetActive(false);
        EndWrongAnswer();
        StartCoroutine(LevelCompleted());
    } else {
        wrongRoutines_.push_back(StartCoroutine(WrongAnsAnim()));
    }
}

// The red letters flash and go; the mark stays with the wrong answer until a letter changes. An
// answer changed during the delay is no longer the wrong one: nothing is shown for it.
Routine UIManager::WrongAnsAnim() {
    const std::string answer = SlotLetters();
    co_await WaitForSeconds{wrongAnswerDelay};
    if (SlotLetters() != answer) co_return;
    board::PlaySound("WrongAns");
    board::Vibrate(HapticKind::Error, 1);
    ShowWrongMark(answer);
    // One shake for the whole answer: restarted for each slot, a frame apart, it would barely move.
    board::ShakeX(lettersFields, wrongShakeAmount, wrongShakeDuration);
    for (LetterField* field : letterFieldsList) {
        field->text->color = Color::Red();
        co_await NextFrame{};
    }
    co_await WaitForSeconds{wrongAnswerHold};
    for (LetterField* field : letterFieldsList) {
        field->text->color = field->RestingTextColor();
        co_await NextFrame{};
    }
}

std::string UIManager::SlotLetters() const {
    std::string letters;
    for (const LetterField* field : letterFieldsList) letters += field->letter() + "|";
    return letters;
}

void UIManager::ShowWrongMark(const std::string& answer) {
    markedAnswer_ = answer;
    for (size_t i = 0; i < letterFieldsList.size(); ++i) letterFieldsList[i]->ShowWrongMark(i + 1 == letterFieldsList.size());
}

void UIManager::EndWrongAnswer() {
    for (RoutineId id : wrongRoutines_) StopCoroutine(id);
    wrongRoutines_.clear();
    markedAnswer_.clear();
    for (LetterField* field : letterFieldsList) {
        field->HideWrongMark();
        field->text->color = field->RestingTextColor();
    }
}

// ---- hints ---------------------------------------------------------------------------------------

void UIManager::HintClicked(int index) {
    if (IsBusy()) return;
    board::PlaySound("blup");
    if (!hintsPanel) return;
    hintsPanel->SetActive(true);
    if (auto* popup = hintsPanel->GetComponent<HintPopup>()) {
        popup->Initialize(index);
        popup->OnHintClicked = [this](int hint) { UseHint(hint); };
    }
}

bool UIManager::UseHint(int index) {
    if (IsBusy()) {
        Log::Info(std::string("The board is busy (") + Describe(BusyState()) + "): hint " + std::to_string(index) +
                  " is not applied");
        return false;
    }
    auto check = [this](bool ok) { CheckResult(ok); };
    switch (index) {
    case kRevealLetter:
        StaticBehaviors::RevealLetter(letterFieldsList, letterList, LevelManager::rightAnswerList, check);
        break;
    case kRemoveLetters: // once a level
        StaticBehaviors::RemoveWrongLetters(letterFieldsList, letterList, LevelManager::rightAnswerList);
        if (buttons[kRemoveLetters]) buttons[kRemoveLetters]->interactable = false;
        break;
    case kSolvePuzzle: StartCoroutine(solvePuzzle()); break;
    default: break;
    }
    HintEvent(index, LevelManager::revealedLetterIndex);
    return true;
}

void UIManager::HintEvent(int hint, const std::vector<int32_t>& obj) { OnHintUsed.Invoke(hint, obj); }

// Fills one random slot per frame until none is empty (a multi-word answer keeps a list entry per
// space, so the answer-character list never empties); stops too if a reveal could fill nothing.
Routine UIManager::solvePuzzle() {
    solving_ = true;
    auto check = [this](bool ok) { CheckResult(ok); };
    StaticBehaviors::ClearAll(letterFieldsList);
    RecordSolve();
    StaticBehaviors::RevealLetter(letterFieldsList, letterList, LevelManager::rightAnswerList, check);
    co_await NextFrame{};
    while (AnyEmpty(letterFieldsList)) {
        const int before = CountEmpty(letterFieldsList);
        StaticBehaviors::RevealLetter(letterFieldsList, letterList, LevelManager::rightAnswerList, check);
        if (CountEmpty(letterFieldsList) >= before) {
            Log::Error("The solve hint could not fill a slot; it stops");
            break;
        }
        co_await NextFrame{};
    }
    solving_ = false;
    co_await WaitForSeconds{solveEndPause};
}

// The record lists every slot the solve is about to fill at once: a paid solve is kept when the
// player leaves (or the app is closed) before its last letter lands, and the level shows them again.
void UIManager::RecordSolve() {
    std::vector<int32_t> solved = LevelManager::revealedLetterIndex;
    for (size_t i = 0; i < letterFieldsList.size(); ++i)
        if (letterFieldsList[i]->isEmpty) solved.push_back(int32_t(i));
    LevelManager::SetLevelState(kRevealLetter, solved);
}

// ---- coins and completion ------------------------------------------------------------------------

void UIManager::RewardEarnCoin(int amount) {
    if (auto* coins = CoinAnimationManager::Instance(); coins && coinText)
        coins->Animate({0, 0, 0}, amount, coinText->transform().position(), 0);
    if (earnCoinsPanel) earnCoinsPanel->SetActive(false);
}

void UIManager::TakeAdReward(AdReward& reward) {
    reward.screenSeen = true;
    switch (reward.type) {
    case AdCallType::SOLVE_PUZZLE:
    case AdCallType::REMOVE_WRONG_LETTERS:
    case AdCallType::REVEAL_LETTER:
        reward.taken = UseHint(int(reward.type));
        if (auto* popup = FindObjectOfType<HintPopup>()) popup->Hide();
        break;
    case AdCallType::DOUBLE_COINS:
        if (auto* panel = FindObjectOfType<LevelCompletePanel>(); panel && !panel->TakeDoubleCoinsOffer()) {
            reward.refused = true;
            break;
        }
        RewardEarnCoin(LevelManager::completeLvlCoins);
        reward.taken = true;
        break;
    case AdCallType::EARN_COINS:
        RewardEarnCoin(reward.coins);
        reward.taken = true;
        break;
    case AdCallType::DOUBLE_DAILY_REWARD: break; // the daily-bonus manager pays it
    }
}

Routine UIManager::LevelCompleted() {
    co_await WaitForSeconds{completionDelay};
    board::PlaySound("reward");
    if (levelCompleteEffect) levelCompleteEffect->Play();
    board::Vibrate(HapticKind::Success, 2);
    for (LetterField* field : letterFieldsList) {
        field->SetTextColor(Color::White(), successFill);
        co_await WaitForSeconds{completionSlotInterval};
    }
    // Back was tapped in this very frame: the scene goes before the panel could pay the reward, so
    // the level is not marked solved either (a paid solve is in the record and completes on reopening).
    if (leaving_) co_return;
    if (levelCompletePanel) levelCompletePanel->SetActive(true);
    OnLevelComplete.Invoke();
    if (GameplayShareBtn* share = ShareButton()) share->MoveRight();
    co_await WaitForSeconds{completionHold};
    for (LetterField* field : letterFieldsList) {
        field->ShowResting(); // a locked slot goes back to its locked look
        co_await NextFrame{};
    }
    if (GameplayShareBtn* share = ShareButton()) share->gameObject()->SetActive(false);
}

// ---- desktop keyboard ----------------------------------------------------------------------------

void UIManager::TypeLetters(const std::string& typed) {
    for (const std::string& c : text::Graphemes(typed)) {
        const std::string letter = text::ToUpper(c);
        auto tile = std::find_if(letterList.begin(), letterList.end(), [&](const Letter* t) {
            return t->IsFree() && text::Equivalent(t->letter(), letter) && Engine::Get().TapReaches(t->gameObject());
        });
        if (tile != letterList.end()) (*tile)->button()->Click();
    }
}

void UIManager::EraseLastLetter() {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->RemoveClearButtons) return;
    LetterField* target = nullptr;
    for (LetterField* f : letterFieldsList) {
        if (f->isLocked || !f->HasTile()) continue;
        if (f->isLast) { target = f; break; }
        target = f; // the last tapped slot when none is marked
    }
    if (target && Engine::Get().TapReaches(target->gameObject())) StaticBehaviors::Clear(target);
}

} // namespace pictavo
