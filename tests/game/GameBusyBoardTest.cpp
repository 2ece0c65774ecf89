// The busy board: while the tiles are dealt (and saved hints come back), while a solve runs, while
// the completion plays and once Back has started the scene change, the board takes no input, the
// hints sell nothing and the free-coins button opens nothing; a hint video that ends then pays the
// hint's price instead. A paid solve is kept even when the player leaves at once, and the
// level-complete "Double" pays once.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/HintPopup.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/services/AdsManager.h"

#include <algorithm>
#include <functional>

using namespace pictavo;
using pictavo::testing::CentreOf;
using pictavo::testing::DragBy;

namespace {
// Fillers that never repeat an answer letter, so each answer letter has exactly one tile.
const char* kLanguage = R"({
  "tasksData": [ { "name": "words", "localizedName": "Words", "gameType": 0, "orderNumber": 1, "Levels": [
    { "number": 1, "rightAnswer": "dog", "cost": 0 },
    { "number": 2, "rightAnswer": "red fox", "cost": 0 },
    { "number": 3, "rightAnswer": "plum", "cost": 0 }
  ] } ],
  "randomLetters": ["q","w","v","k","j","u","p","s","t","n","y","z","h","b","c","i"]
})";

class BusyBoard : public pictavo::testing::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        UseLanguageFile("english", kLanguage);
    }
    int Price(int hint) const { return data()->hintsCost[size_t(hint)]; }
    HintPopup* popup() const { return screen()->hintsPanel->GetComponent<HintPopup>(); }
    bool PopupShown() const { return screen()->hintsPanel->activeInHierarchy(); }
    bool EarnCoinsShown() const { return screen()->earnCoinsPanel->activeInHierarchy(); }
    void TapFreeCoins() { Tap(screen()->earnCoins->gameObject()); }
    // The hint button, then the popup's buy button if the popup opened.
    void Buy(int hint) {
        Tap(screen()->buttons[size_t(hint)]->gameObject());
        backend.Seconds(0.3f); // the popup pops in
        if (PopupShown()) Tap(popup()->hintButton->gameObject());
    }
    // A rewarded hint video asked for earlier that ends now.
    void HintVideoEnds(int hint) {
        AdsManager::Instance()->ShowRewardVideoAd(AdCallType(hint));
        backend.ads.CompleteVideo();
    }
    int FreeTiles() const {
        return int(std::count_if(tiles().begin(), tiles().end(), [](const Letter* t) { return t->IsFree(); }));
    }
    std::vector<size_t> Locked() const {
        std::vector<size_t> locked;
        for (size_t i = 0; i < slots().size(); ++i)
            if (slots()[i]->isLocked) locked.push_back(i);
        return locked;
    }
    // Frames until the level-complete panel shows (the completion begun).
    int FramesUntilPanel() {
        int frames = 0;
        for (; !screen()->levelCompletePanel->activeSelf() && frames < 600; ++frames) backend.Frame();
        return frames;
    }
    // Puzzle 1 solved with 100 coins, and the panel's Double video asked for.
    LevelCompletePanel* SolveAndAskForDouble() {
        Open("words", 1);
        SetCoins(100);
        Type("DOG");
        backend.Seconds(1.2f);
        auto* panel = screen()->levelCompletePanel->GetComponent<LevelCompletePanel>();
        // The panel offers Double or Share by chance: these tests are about Double.
        panel->shareButton->gameObject()->SetActive(false);
        panel->doubleCoinButton->gameObject()->SetActive(true);
        backend.Frame();
        Tap(panel->doubleCoinButton->gameObject());
        return panel;
    }
    LevelInfoRef Stored() const { return data()->saveInstance()->GetDirectoryState("words"); }
    void SaveReveals(std::vector<int32_t> reveals) { Stored()->revealedLettersIndex = std::move(reveals); }

    struct Case {
        const char* what;
        std::function<void()> act;
        int videoHint = -1; // a hint video that ended then pays this hint's price instead
    };
};
} // namespace

TEST_F(BusyBoard, InputDuringTheDealIsIgnoredAndLeavesNoDeadTiles) {
    const Case cases[] = {
        {"a tap on a tile not shown yet", [this] { Tap(tiles().back()->gameObject()); }},
        {"typed letters", [this] {
             Engine::Get().TextInput("dog");
             backend.Frame();
         }},
        {"a hint bought", [this] { Buy(2); }},
        {"a hint video that ends", [this] { HintVideoEnds(2); }, 2},
        {"the free-coins button", [this] { TapFreeCoins(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenDealing("words", 1); // dog
        SetCoins(100);
        backend.Seconds(0.2f);
        c.act();
        Settle();
        backend.Seconds(2); // any coins paid instead land
        EXPECT_EQ(SlotText(), "___");
        EXPECT_EQ(FreeTiles(), int(tiles().size())); // no tile shown that is used already
        EXPECT_FALSE(PopupShown());
        EXPECT_FALSE(EarnCoinsShown());
        EXPECT_EQ(data()->coins, 100 + (c.videoHint >= 0 ? Price(c.videoHint) : 0));
        EXPECT_FALSE(Stored()->revealedLettersIndex.has_value());
    }
    EXPECT_TRUE(Log::Contains("its price of " + std::to_string(Price(2)) + " coins is paid instead", LogLevel::Warning));
}

TEST_F(BusyBoard, ARevealDuringTheDealNeitherSellsNorDropsTheSavedOne) {
    const Case cases[] = {
        {"bought", [this] { Buy(2); }},
        {"watched", [this] { HintVideoEnds(2); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open("words", 2); // red fox
        SaveReveals({1});
        SetCoins(100);
        ReopenDealing();
        backend.Seconds(0.2f);
        c.act();
        Settle();
        backend.Seconds(2);
        EXPECT_EQ(Locked(), std::vector<size_t>{1});
        EXPECT_EQ(data()->coins, 100 + (c.videoHint >= 0 ? Price(c.videoHint) : 0));
        EXPECT_EQ(Stored()->revealedLettersIndex, std::vector<int32_t>{1});
        Reopen();
        EXPECT_EQ(Locked(), std::vector<size_t>{1});
    }
}

TEST_F(BusyBoard, DuringTheCompletionTheBoardTakesNoInputAndTheHintsSellNothing) {
    const Case cases[] = {
        {"a slot tap", [this] { TapSlot(1); }},
        {"a swipe over the slots", [this] { DragBy(backend, CentreOf(slots()[0]->gameObject()), {400, 0}, 4); }},
        {"Backspace", [this] {
             Engine::Get().KeyDown("backspace");
             backend.Frame();
         }},
        {"a free tile", [this] {
             auto tile = std::find_if(tiles().begin(), tiles().end(), [](const Letter* t) { return t->IsFree(); });
             Tap((*tile)->gameObject());
         }},
        // The popup opened in this moment stayed above "Well done!" and sold a hint for the next puzzle.
        {"a hint bought once the panel is up", [this] {
             Tap(screen()->buttons[2]->gameObject());
             backend.Seconds(0.8f);
             if (PopupShown()) Tap(popup()->hintButton->gameObject());
         }},
        {"a hint video that ends once the panel is up", [this] {
             backend.Seconds(0.8f);
             HintVideoEnds(1);
         }, 1},
        // Its popup opened over "Well done!".
        {"the free-coins button", [this] { TapFreeCoins(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open("words", 1); // dog
        SetCoins(100);
        const int rewards = Sounds("reward");
        Type("DOG");
        backend.Seconds(0.1f);
        c.act();
        backend.Seconds(5); // the panel, and the reward landing 2 s after it
        EXPECT_EQ(SlotText(), "DOG");
        EXPECT_FALSE(PopupShown());
        EXPECT_FALSE(EarnCoinsShown());
        EXPECT_EQ(Sounds("reward"), rewards + 1);
        EXPECT_EQ(data()->coins, 100 + data()->defaultWinCoins + (c.videoHint >= 0 ? Price(c.videoHint) : 0));
        // The record is the next puzzle's by now: no hint reached it.
        EXPECT_EQ(Stored()->currentLevel, 2);
        EXPECT_FALSE(Stored()->revealedLettersIndex.has_value());
        EXPECT_FALSE(Stored()->isLettersRemoved);
    }
}

TEST_F(BusyBoard, AnOpenHintPopupClosesWhenTheCompletionStarts) {
    Open("words", 1);
    Tap(screen()->buttons[0]->gameObject());
    ASSERT_TRUE(PopupShown());
    screen()->CheckResult(true); // however the right answer came
    EXPECT_FALSE(PopupShown());
}

TEST_F(BusyBoard, InputDuringASolveIsIgnoredAndTheSolveCompletes) {
    Open("words", 2); // red fox
    SetCoins(100);
    Buy(0);
    ASSERT_FALSE(PopupShown());
    Engine::Get().TextInput("qwvkj"); // fillers, into the slots still empty
    backend.Frame();
    TapFreeCoins();
    Tap(tiles().front()->gameObject());
    TapSlot(5);
    backend.Seconds(1);
    EXPECT_FALSE(EarnCoinsShown());
    EXPECT_EQ(SlotText(), "REDFOX");
    EXPECT_TRUE(screen()->IsCompleting());
    EXPECT_EQ(data()->coins, 100 - Price(0));
}

// Back is live over the whole completion until "Well done!" shows, which then covers it as it covers
// the board; the scene goes at the end of the frame it is tapped in, whatever the completion did in
// that frame. The moments tried: at once, halfway, and each frame around the one in which the panel
// shows.
TEST_F(BusyBoard, BackAtAnyMomentOfASolveOrACompletionLosesNothingPaid) {
    const auto typeAnswer = [this] {
        Open("words", 1); // dog
        SetCoins(100);
        Type("DOG");
    };
    const auto buySolve = [this] {
        Open("words", 2); // red fox
        SetCoins(100);
        Buy(0);
    };
    typeAnswer();
    const int typedPanel = FramesUntilPanel();
    buySolve();
    const int solvedPanel = FramesUntilPanel();
    ASSERT_GT(typedPanel, 4);
    ASSERT_GT(solvedPanel, 4);
    // Tapping Back takes two frames: the release, in which the scene change starts, is the second.
    // From one frame before the panel on, the release lands on the panel: no click.
    const auto moments = [](int panel) { return std::vector<int>{0, panel / 2, panel - 3, panel - 2, panel - 1, panel}; };
    const auto covered = [](int frames, int panel) { return frames >= panel - 1; };

    for (int frames : moments(typedPanel)) {
        SCOPED_TRACE("a typed answer, Back after " + std::to_string(frames) + " frames");
        typeAnswer();
        backend.Frames(frames);
        Tap(screen()->backBtn->gameObject());
        const bool stays = covered(frames, typedPanel);
        ASSERT_EQ(Engine::ActiveSceneName(), stays ? "GameScene" : "PuzzlesScene");
        if (stays) {
            EXPECT_TRUE(screen()->levelCompletePanel->activeSelf());
        }
        backend.Seconds(4);
        // The level is either still to play, or solved and its reward paid.
        const bool solved = Stored()->currentLevel == 2;
        EXPECT_TRUE(solved || !stays);
        EXPECT_EQ(data()->coins, 100 + (solved ? data()->defaultWinCoins : 0)) << "solved: " << solved;
    }
    for (int frames : moments(solvedPanel)) {
        SCOPED_TRACE("a paid solve, Back after " + std::to_string(frames) + " frames");
        buySolve();
        backend.Frames(frames);
        Tap(screen()->backBtn->gameObject());
        const bool stays = covered(frames, solvedPanel);
        ASSERT_EQ(Engine::ActiveSceneName(), stays ? "GameScene" : "PuzzlesScene");
        // The solve counts on this level's record, unless the level was done and the next one's is stored.
        EXPECT_EQ(Stored()->lettersOppened, Stored()->currentLevel == 2 ? 1 : 0);
        // Kept: the reopened level shows the solved letters, completes and pays; the solve paid once.
        if (!stays) Reopen();
        backend.Seconds(4);
        EXPECT_EQ(Stored()->currentLevel, 3);
        EXPECT_EQ(data()->coins, 100 - Price(0) + data()->defaultWinCoins);
    }
}

TEST_F(BusyBoard, DoublePaysTheLevelRewardOnceMoreOnce) {
    LevelCompletePanel* panel = SolveAndAskForDouble();
    ASSERT_TRUE(backend.ads.videoPlaying);
    backend.ads.CompleteVideo();
    backend.Seconds(4);
    const int reward = data()->defaultWinCoins;
    EXPECT_EQ(data()->coins, 100 + 2 * reward);
    EXPECT_FALSE(panel->doubleCoinButton->gameObject()->activeInHierarchy());

    // A second doubling video (asked for twice, or reported twice) pays nothing more.
    AdsManager::Instance()->ShowRewardVideoAd(AdCallType::DOUBLE_COINS);
    backend.ads.CompleteVideo();
    backend.Seconds(3);
    EXPECT_EQ(data()->coins, 100 + 2 * reward);
    EXPECT_TRUE(Log::Contains("doubled already", LogLevel::Warning));
    // And the card still says what it paid, once: twice the reward, not three times.
    EXPECT_EQ(panel->paidNote->text, "Reward doubled: +" + std::to_string(2 * reward) + " coins");
    EXPECT_EQ(panel->cost->text, "+" + std::to_string(2 * reward));
}

// The doubling video asked for on the panel ends after the player has gone back to the level grid:
// the level reward it doubles is still paid, at once, without a coin counter to fly to.
TEST_F(BusyBoard, ADoubleVideoThatEndsAfterThePuzzleWasLeftStillPaysTheLevelReward) {
    SolveAndAskForDouble();
    ASSERT_TRUE(backend.ads.videoPlaying);
    backend.Seconds(4); // the level reward has landed
    const int reward = data()->defaultWinCoins;
    ASSERT_EQ(data()->coins, 100 + reward);
    Engine::LoadScene("PuzzlesScene");
    backend.Frames(3);
    ASSERT_EQ(UIManager::Instance(), nullptr);
    backend.ads.CompleteVideo();
    EXPECT_EQ(data()->coins, 100 + 2 * reward);
    EXPECT_TRUE(Log::Contains("the level reward is paid without the coin flight", LogLevel::Warning));
}
