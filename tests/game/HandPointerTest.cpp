// The hand on the game's first board: it points at the tile of the first tap once the tiles are
// dealt, keeps clear of the answer rows, hides while the board is busy or a popup is up, and goes
// for good at the first tile tap the board takes, also across a restart.
#include "game/support/GameSceneFixture.h"

#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/HandPointer.h"
#include "game/gameplay/HintPopup.h"

#include <algorithm>

using namespace pictavo;
using pictavo::testing::CentreOf;

namespace {
class Hand : public pictavo::testing::GameSceneFixture {
protected:
    HandPointer* hand() const { return screen()->handPointer(); }
    bool Shown() const { return hand() && hand()->Shown(); }
    Rect Drawn(GameObject* object) const { return object->transform().VisualRect(); }
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
};
} // namespace

TEST_F(Hand, AfterTheDealItPointsFromBelowAtTheFirstLettersTileClearOfTheAnswer) {
    OpenDealing("animals", 1); // dog, the first board of a new player
    EXPECT_FALSE(Shown());
    TapTile("D"); // while the tiles are dealt the board takes no tap: the hand still comes
    Settle();
    ASSERT_TRUE(Shown());
    Letter* target = hand()->target();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->letter(), "D");
    EXPECT_TRUE(target->IsFree());

    const Rect tile = Drawn(target->gameObject());
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        const Rect h = Drawn(hand()->gameObject());
        lowest = std::min(lowest, h.y);
        highest = std::max(highest, h.y);
        EXPECT_GT(h.center().x, tile.x);
        EXPECT_LT(h.center().x, tile.x + tile.width);
        EXPECT_LT(h.center().y, tile.y);                 // below the tile's middle and bottom
        EXPECT_GT(h.y + h.height, tile.y);               // the fingertip on the tile
        for (const LetterField* slot : slots()) EXPECT_FALSE(Overlap(h, Drawn(slot->gameObject())));
        backend.Frame();
    }
    EXPECT_GT(highest - lowest, 6.f); // it bobs like a tapping finger

    // The hand takes no tap: what lies under it does.
    EXPECT_FALSE(hand()->GetComponent<Image>()->raycastTarget);
}

TEST_F(Hand, TheFirstTileTapSendsItForGoodEvenAfterARestart) {
    Open("animals", 1);
    ASSERT_TRUE(Shown());
    TapTile("G"); // any tile the board takes, right or wrong
    EXPECT_EQ(hand(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(HandPointer::DoneKey, 0), 1);
    TapSlot(0);
    backend.Frame();
    EXPECT_EQ(hand(), nullptr); // an empty board again does not bring it back

    Reopen();
    EXPECT_EQ(hand(), nullptr);
    PlayerPrefs::Reload(); // the game started again: the preference is read from the file
    Reopen();
    EXPECT_EQ(hand(), nullptr);
}

TEST_F(Hand, TheScreenIsLaidOutAsWithoutIt) {
    Open("animals", 1); // dog: 14 tiles, two full rows of seven
    ASSERT_TRUE(Shown());
    const Rect board = Drawn(screen()->lettersBoard);
    const Rect answer = Drawn(slots()[0]->gameObject());
    TapTile("D");
    backend.Frame();
    ASSERT_EQ(hand(), nullptr);
    EXPECT_EQ(Drawn(screen()->lettersBoard), board); // the hand is no third row of tiles
    EXPECT_EQ(Drawn(slots()[0]->gameObject()), answer);
}

TEST_F(Hand, TheKeyboardsFirstLetterSendsItToo) {
    Open("animals", 1);
    ASSERT_TRUE(Shown());
    Engine::Get().TextInput("d");
    backend.Frame();
    EXPECT_EQ(hand(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt(HandPointer::DoneKey, 0), 1);
}

TEST_F(Hand, ItComesOnlyOnTheFirstBoardOfANewPlayer) {
    struct Case {
        const char* what;
        int level;
        const char* solvedElsewhere; // a category with a puzzle solved, or none
        bool due;
    };
    const Case cases[] = {
        {"puzzle 1, nothing solved", 1, nullptr, true},
        {"puzzle 2", 2, nullptr, false},
        {"puzzle 1 of a category, another with a puzzle solved", 1, "food", false},
    };
    Open("animals", 2); // the services up
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteKey(HandPointer::DoneKey);
        for (const auto& record : data()->saveInstance()->saveData.levelsInfo) record->currentLevel = 1;
        if (c.solvedElsewhere) data()->SaveGameState(std::make_shared<LevelInfo>(c.solvedElsewhere, 3));
        Open("animals", c.level);
        EXPECT_EQ(Shown(), c.due);
    }
}

TEST_F(Hand, ItFollowsTheFirstEmptySlotAndHidesWhileABoardIsBusyOrAPopupIsUp) {
    Open("animals", 1); // dog
    data()->saveInstance()->GetDirectoryState("animals")->revealedLettersIndex = std::vector<int32_t>{0};
    Reopen(); // D comes back revealed: the first tap is now the O
    ASSERT_TRUE(Shown());
    EXPECT_EQ(hand()->target()->letter(), "O");

    SetCoins(1000);
    Tap(screen()->buttons[2]->gameObject()); // the reveal hint's popup
    backend.Seconds(0.3f);
    EXPECT_FALSE(Shown());
    Tap(screen()->hintsPanel->GetComponent<HintPopup>()->close->gameObject());
    backend.Seconds(0.3f);
    EXPECT_TRUE(Shown());

    // A solve bought before any tap: hidden while it runs and while the completion plays.
    Tap(screen()->buttons[0]->gameObject());
    backend.Seconds(0.3f);
    Tap(screen()->hintsPanel->GetComponent<HintPopup>()->hintButton->gameObject());
    for (int frame = 0; frame < 90; ++frame) {
        EXPECT_FALSE(Shown()) << "frame " << frame;
        auto free = std::find_if(tiles().begin(), tiles().end(), [](const Letter* t) { return t->IsFree(); });
        if (frame % 10 == 0 && free != tiles().end()) Tap((*free)->gameObject()); // refused: the board is busy
        backend.Frame();
    }
    EXPECT_EQ(SlotText(), "DOG");
    EXPECT_EQ(PlayerPrefs::GetInt(HandPointer::DoneKey, 0), 0);
    Reopen(); // the next puzzle: a puzzle is solved now
    EXPECT_FALSE(Shown());
}
