// The hints on the gameplay scene: the popup and its purchase, reveal, remove letters and solve,
// what the progress record keeps of them, and what a reopened level shows again.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/gameplay/HintPopup.h"

#include <algorithm>

using namespace pictavo;

namespace {
// Puzzles whose letters the fillers never repeat, so each answer letter has exactly one tile.
const char* kLanguage = R"({
  "tasksData": [ { "name": "words", "localizedName": "Words", "gameType": 0, "orderNumber": 1, "Levels": [
    { "number": 1, "rightAnswer": "dog", "cost": 0 },
    { "number": 2, "rightAnswer": "red fox", "cost": 0 },
    { "number": 3, "rightAnswer": "gold medal", "cost": 0, "openRange": [0, 2] }
  ] } ],
  "gameItems": [ { "key": 36, "value": "REVEAL LETTER" }, { "key": 33, "value": "USE {0}" } ],
  "randomLetters": ["q","w","v","k","j","u","p","s","t","n","y","z","h","b","c","i"]
})";

class Hints : public pictavo::testing::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        UseLanguageFile("english", kLanguage);
    }
    HintPopup* popup() const { return screen()->hintsPanel->GetComponent<HintPopup>(); }
    void Buy(int hint) {
        Tap(screen()->buttons[size_t(hint)]->gameObject());
        backend.Seconds(0.3f); // the popup pops in
        Tap(popup()->hintButton->gameObject());
    }
    std::vector<size_t> Locked() const {
        std::vector<size_t> locked;
        for (size_t i = 0; i < slots().size(); ++i)
            if (slots()[i]->isLocked) locked.push_back(i);
        return locked;
    }
    // Every filled slot shows the answer's letter.
    bool NoWrongLetterShown() const {
        const std::u32string answer = text::ToU32(text::ToUpper(LevelManager::rightAnswerNoSpaces));
        for (size_t i = 0; i < slots().size(); ++i)
            if (slots()[i]->isLocked && slots()[i]->text->text != text::ToUtf8(answer[i])) return false;
        return true;
    }
    int FreeWrongTiles() const {
        std::u32string needed = text::ToU32(text::ToUpper(LevelManager::rightAnswerNoSpaces));
        for (const LetterField* f : slots())
            if (f->isLocked) needed.erase(needed.find(text::ToU32(f->text->text)[0]), 1);
        int wrong = 0;
        for (const Letter* t : tiles()) {
            if (!t->IsFree()) continue;
            const size_t at = needed.find(text::ToU32(t->letter())[0]);
            if (at == std::u32string::npos) ++wrong;
            else needed.erase(at, 1);
        }
        return wrong;
    }
};
} // namespace

TEST_F(Hints, ThePopupSellsAHintForExactlyItsPriceAndRefusesOneCoinLess) {
    Open("words", 1);
    SetCoins(data()->hintsCost[2] - 1);
    const int blups = Sounds("blup");
    Buy(2);
    ASSERT_TRUE(screen()->hintsPanel->activeSelf());
    EXPECT_EQ(popup()->hintText->text, "REVEAL LETTER");
    EXPECT_EQ(popup()->coinText->text, "USE " + std::to_string(data()->hintsCost[2]));
    EXPECT_EQ(Sounds("blup"), blups + 1); // the hint button only: a refused purchase is silent
    EXPECT_EQ(backend.vibration.effects, std::vector<int>{1});
    EXPECT_TRUE(Tween::IsTweening(popup()->watchAd->gameObject()));
    EXPECT_EQ(data()->coins, data()->hintsCost[2] - 1);
    EXPECT_TRUE(Locked().empty());

    SetCoins(data()->hintsCost[2]);
    Tap(popup()->hintButton->gameObject());
    EXPECT_FALSE(screen()->hintsPanel->activeSelf());
    EXPECT_EQ(data()->coins, 0);
    EXPECT_EQ(Locked().size(), 1u);
    EXPECT_TRUE(NoWrongLetterShown());
    EXPECT_EQ(LevelManager::infoTosave->revealedLettersIndex, (std::vector<int32_t>{int32_t(Locked()[0])}));
}

TEST_F(Hints, TheCloseButtonHidesThePopupWithAClick) {
    Open("words", 1);
    Tap(screen()->buttons[0]->gameObject());
    backend.Seconds(0.3f);
    const int blups = Sounds("blup");
    Tap(popup()->close->gameObject());
    EXPECT_FALSE(screen()->hintsPanel->activeSelf());
    EXPECT_EQ(Sounds("blup"), blups + 1);
}

TEST_F(Hints, RevealedLettersComeBackWhenTheLevelIsReopened) {
    Open("words", 2); // red fox
    screen()->UseHint(2);
    screen()->UseHint(2);
    const std::vector<size_t> locked = Locked();
    const std::string shown = SlotText();
    ASSERT_EQ(locked.size(), 2u);
    Reopen();
    EXPECT_EQ(Locked(), locked);
    EXPECT_EQ(SlotText(), shown);
    EXPECT_EQ(std::count_if(tiles().begin(), tiles().end(), [](const Letter* t) { return !t->IsFree(); }), 2);
}

// The saved letters come back one per frame; a reveal bought meanwhile may take a slot that was
// still to come back. Both stay saved.
TEST_F(Hints, ARevealAskedForWhileSavedLettersComeBackWaitsForThemAndIsKept) {
    Open("words", 2); // red fox
    data()->saveInstance()->GetDirectoryState("words")->revealedLettersIndex = std::vector<int32_t>{0, 1};
    Engine::LoadSceneNow("GameScene");
    for (int i = 0; i < 200 && Locked().empty(); ++i) backend.Frame();
    ASSERT_EQ(Locked(), std::vector<size_t>{0});
    EXPECT_FALSE(screen()->UseHint(2)); // slot 1 is still to come back: nothing is sold yet
    Settle();
    EXPECT_EQ(Locked(), (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(screen()->UseHint(2)); // the board is dealt: a third letter is bought
    Settle();
    ASSERT_EQ(Locked().size(), 3u);
    ASSERT_EQ(LevelManager::revealedLetterIndex.size(), 3u);
    const std::vector<size_t> shown = Locked();
    Reopen();
    EXPECT_EQ(Locked(), shown);
}

TEST_F(Hints, ARevealWhoseOnlyTileSitsInAnotherSlotTakesItBack) {
    Open("words", 1); // dog: one tile each
    Type("GO");        // G in slot 0, O in slot 1; only slot 2 (G) is empty
    screen()->UseHint(2);
    EXPECT_EQ(SlotText(), "_OG");
    EXPECT_EQ(Locked(), std::vector<size_t>{2});
    EXPECT_TRUE(NoWrongLetterShown());
    EXPECT_EQ(LevelManager::revealedLetterIndex, std::vector<int32_t>{2});
    TapTile("D");
    backend.Seconds(1);
    EXPECT_TRUE(screen()->IsCompleting());
}

TEST_F(Hints, ARevealOnAFullBoardRevealsOneOfTheTappedSlotsAndIsPaidFor) {
    Open("words", 1); // dog
    Type("DGO");      // full and wrong
    SetCoins(100);
    Buy(2);
    EXPECT_EQ(data()->coins, 100 - data()->hintsCost[2]);
    ASSERT_EQ(Locked().size(), 1u);
    EXPECT_NE(Locked()[0], 0u); // D was right: one of the wrong slots was revealed
    EXPECT_TRUE(NoWrongLetterShown());
    EXPECT_EQ(LevelManager::revealedLetterIndex, std::vector<int32_t>{int32_t(Locked()[0])});
    EXPECT_EQ(std::count_if(slots().begin(), slots().end(), [](const LetterField* f) { return f->isEmpty; }), 1);
}

TEST_F(Hints, RemoveLettersWorksOncePerLevelAndIsAppliedAgainOnReopening) {
    Open("words", 2); // red fox: 6 letters, 8 fillers
    Type("RE");
    screen()->UseHint(1);
    EXPECT_EQ(SlotText(), "______"); // the tapped letters went back first
    EXPECT_FALSE(screen()->buttons[1]->interactable);
    EXPECT_LE(FreeWrongTiles(), 2); // 7 answer characters left: at most 2 wrong tiles stay
    EXPECT_TRUE(LevelManager::isLetterRemoved());
    Type("REDFOX");
    EXPECT_EQ(SlotText(), "REDFOX"); // every needed tile stayed

    Open("words", 2);
    LevelManager::infoTosave->isLettersRemoved = true;
    Reopen();
    EXPECT_FALSE(screen()->buttons[1]->interactable);
    EXPECT_LE(FreeWrongTiles(), 2);
    EXPECT_GE(std::count_if(tiles().begin(), tiles().end(), [](const Letter* t) { return !t->IsFree(); }), 6);
}

TEST_F(Hints, SolveFillsAMultiWordAnswerAroundLockedSlotsAndStops) {
    Open("words", 3); // gold medal, G O pre-filled
    Type("LD");
    screen()->UseHint(0);
    EXPECT_EQ(Locked().size(), 3u); // cleared, then the first reveal at once
    backend.Frames(10);
    EXPECT_EQ(SlotText(), "GOLDMEDAL");
    EXPECT_TRUE(NoWrongLetterShown());
    EXPECT_TRUE(screen()->IsCompleting());
    backend.Seconds(3);
    EXPECT_FALSE(screen()->HasRoutines()); // the solve routine ended with the board full
    EXPECT_EQ(data()->saveInstance()->GetDirectoryState("words")->currentLevel, 4);
}

// One price table: the price the popup shows is the one the purchase checks and takes, even when the
// table changes while the level is open (a price copied at level start would charge the old one).
TEST_F(Hints, ThePriceShownIsThePriceTakenAfterTheTableChanged) {
    Open("words", 1);
    data()->hintsCost[2] = 7;
    SetCoins(7);
    Buy(2);
    EXPECT_EQ(popup()->coinText->text, "USE 7");
    EXPECT_FALSE(screen()->hintsPanel->activeSelf()) << "seven coins buy a hint priced seven";
    EXPECT_EQ(data()->coins, 0);
    EXPECT_EQ(Locked().size(), 1u);
}
