// Letter input on the gameplay scene: tile taps fill slots in order, slot taps and swipes send
// letters back, the answer check, and the desktop keyboard.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"

#include <algorithm>

using namespace pictavo;
using pictavo::testing::CanvasToPixels;
using pictavo::testing::CentreOf;

namespace {
class Input : public pictavo::testing::GameSceneFixture {
protected:
    int FreeTiles() const {
        return int(std::count_if(tiles().begin(), tiles().end(), [](const Letter* t) { return t->IsFree(); }));
    }
    // A press on slot `index`, a move by `dx` pixels in steps, a release where it ended.
    void Swipe(size_t index, float dx, std::vector<float> stops = {}) {
        const Vector2 start = CanvasToPixels(CentreOf(slots()[index]->gameObject()));
        Engine::Get().PointerDown(start);
        backend.Frame();
        if (stops.empty()) stops = {dx / 4, dx / 2, dx * 3 / 4, dx};
        for (float x : stops) {
            Engine::Get().PointerMove({start.x + x, start.y});
            backend.Frame();
        }
        Engine::Get().PointerUp({start.x + stops.back(), start.y});
        backend.Frame();
    }
    std::vector<Color> TextColors() const {
        std::vector<Color> colors;
        for (const LetterField* f : slots()) colors.push_back(f->text->color);
        return colors;
    }
};
} // namespace

TEST_F(Input, TilesFillTheFirstEmptySlotAroundLockedOnes) {
    Open("animals", 2); // elephant
    data()->saveInstance()->GetDirectoryState("animals")->revealedLettersIndex = std::vector<int32_t>{0, 3};
    Reopen();
    ASSERT_EQ(SlotText(), "E__P____");
    const int blups = Sounds("blup");
    Type("LEH");
    EXPECT_EQ(SlotText(), "ELEPH___");
    EXPECT_EQ(Sounds("blup"), blups + 3);
    EXPECT_TRUE(slots()[4]->isLast);
    EXPECT_EQ(std::count_if(slots().begin(), slots().end(), [](const LetterField* f) { return f->isLast; }), 1);
    EXPECT_EQ(slots()[1]->letterReference.get()->letter(), "L");
    EXPECT_FALSE(slots()[1]->letterReference.get()->IsFree());
}

TEST_F(Input, ASlotTapSendsItsLetterBackAndTheNextTapRefillsIt) {
    Open("animals", 2); // elephant
    Type("ELEPH");
    Letter* tile = slots()[2]->letterReference.get();
    ASSERT_NE(tile, nullptr);
    const int deletes = Sounds("delete");
    TapSlot(2);
    EXPECT_EQ(SlotText(), "EL_PH___");
    EXPECT_TRUE(tile->IsFree());
    EXPECT_EQ(Sounds("delete"), deletes + 1);
    TapTile("E");
    EXPECT_EQ(SlotText(), "ELEPH___"); // slot 2 again, not slot 5

    TapSlot(6); // empty: nothing
    EXPECT_EQ(SlotText(), "ELEPH___");
    EXPECT_EQ(Sounds("delete"), deletes + 1);
}

TEST_F(Input, ALockedSlotShakesAndRefusesWithAnErrorSound) {
    Open("animals", 15); // butterfly, B U T pre-filled
    GameObject* body = slots()[0]->body();
    const Vector2 rest = body->transform().anchoredPosition;
    const int wrongs = Sounds("wrong");
    TapSlot(0);
    EXPECT_EQ(Sounds("wrong"), wrongs + 1);
    EXPECT_EQ(SlotText().substr(0, 3), "BUT");
    backend.Frames(2);
    EXPECT_NE(body->transform().anchoredPosition, rest); // shaking
    backend.Seconds(0.3f);
    EXPECT_EQ(body->transform().anchoredPosition, rest); // and back in place
}

TEST_F(Input, ASwipeOfMoreThan200PixelsClearsOnceAndExactly200ClearsNothing) {
    Open("animals", 2);
    Type("ELEP");
    const int deletes = Sounds("delete");
    Swipe(0, 200);
    EXPECT_EQ(SlotText(), "ELEP____");
    EXPECT_EQ(Sounds("delete"), deletes);

    Swipe(1, -201, {-100, -201, -300, -420}); // past the threshold and on: one clear
    EXPECT_EQ(SlotText(), "________");
    EXPECT_EQ(FreeTiles(), 14);
    EXPECT_EQ(Sounds("delete"), deletes + 4 + 1); // one per letter, and once more for the clear

    Type("EL");
    Swipe(0, 260); // a new gesture clears again
    EXPECT_EQ(SlotText(), "________");
    EXPECT_FALSE(slots()[0]->isDragged);
}

TEST_F(Input, WithoutClearButtonsNeitherTapsSwipesNorBackspaceClear) {
    Open("animals", 2);
    data()->RemoveClearButtons = false;
    Reopen();
    Type("ELE");
    TapSlot(1);
    Swipe(0, 300);
    Engine::Get().KeyDown("backspace");
    backend.Frame();
    EXPECT_EQ(SlotText(), "ELE_____");
    EXPECT_EQ(slots()[1]->gameObject()->GetComponent<Button>(), nullptr);
}

TEST_F(Input, TheCheckWaitsForEverySlotThenJudges) {
    Open("animals", 1); // dog
    Type("DO");
    backend.Seconds(1);
    EXPECT_EQ(Sounds("WrongAns"), 0);
    EXPECT_FALSE(screen()->IsCompleting());
    EXPECT_FALSE(screen()->levelCompletePanel->activeSelf());

    TapTile("G");
    EXPECT_TRUE(screen()->IsCompleting());
}

TEST_F(Input, AWrongAnswerTurnsRedAndShakesThenBlackWithTheLettersKept) {
    Open("animals", 1); // dog
    Type("GOD");
    const float restX = CentreOf(slots()[0]->gameObject()).x;
    const std::vector<Color> black(3, Color::Black());
    EXPECT_EQ(TextColors(), black);
    backend.Seconds(0.45f);
    EXPECT_EQ(Sounds("WrongAns"), 0);
    backend.Seconds(0.1f);
    EXPECT_EQ(Sounds("WrongAns"), 1);
    EXPECT_EQ(backend.vibration.effects, std::vector<int>{1});
    backend.Frames(3);
    EXPECT_EQ(TextColors(), std::vector<Color>(3, Color::Red()));
    EXPECT_NE(CentreOf(slots()[0]->gameObject()).x, restX); // the rows shake
    backend.Seconds(0.4f);
    EXPECT_FLOAT_EQ(CentreOf(slots()[0]->gameObject()).x, restX); // and come back
    backend.Seconds(0.7f);
    EXPECT_EQ(TextColors(), black);
    EXPECT_EQ(SlotText(), "GOD");
    EXPECT_FALSE(screen()->IsCompleting());

    // Another tap while every slot holds a wrong answer checks again.
    Tap((*std::find_if(tiles().begin(), tiles().end(), [](const Letter* t) { return t->IsFree(); }))->gameObject());
    backend.Seconds(0.6f);
    EXPECT_EQ(Sounds("WrongAns"), 2);
}

TEST_F(Input, KeyboardLettersTapTilesAndBackspaceClearsTheLastFilled) {
    Open("food", 5); // ice cream
    Engine::Get().TextInput("ic7");
    backend.Frame();
    EXPECT_EQ(SlotText(), "IC______"); // no tile shows 7: nothing for it
    Engine::Get().TextInput("E");
    backend.Frame();
    EXPECT_EQ(SlotText(), "ICE_____");
    Engine::Get().KeyDown("backspace");
    backend.Frame();
    EXPECT_EQ(SlotText(), "IC______");
    Engine::Get().KeyDown("backspace"); // no slot marked last: the last filled one goes
    backend.Frame();
    EXPECT_EQ(SlotText(), "I_______");
    Engine::Get().TextInput("cecream");
    backend.Frame();
    EXPECT_EQ(SlotText(), "ICECREAM");
    EXPECT_TRUE(screen()->IsCompleting());
    Engine::Get().KeyDown("backspace"); // the level is done: the keyboard is off
    backend.Frame();
    EXPECT_EQ(SlotText(), "ICECREAM");
}
