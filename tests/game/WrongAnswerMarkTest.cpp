// The wrong answer on the gameplay scene: besides the red flash, a mark that needs no colour (a
// dark frame on every slot, a cross badge on the last) stays until a letter changes, by any road:
// a slot tap, a swipe, the keyboard, a hint. The rows shake hard enough to be seen, and briefly.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/HintPopup.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace pictavo;

namespace {
class WrongMark : public pictavo::testing::GameSceneFixture {
protected:
    std::vector<bool> Marked() const {
        std::vector<bool> marked;
        for (const LetterField* f : slots()) marked.push_back(f->WrongMarkShown());
        return marked;
    }
    std::vector<bool> All(bool value) const { return std::vector<bool>(slots().size(), value); }
    // The wrong answer typed and its flash begun.
    void TypeWrong(const std::string& letters) {
        Type(letters);
        backend.Seconds(0.6f);
    }
    // How far the answer rows move from `rest` over the next `seconds`, and for how long.
    struct Motion {
        float largest = 0;
        float lasted = 0;
        float last = 0; // where it ended
    };
    Motion Watch(float seconds, Vector2 rest) {
        GameObject* rows = screen()->lettersFields;
        Motion m;
        float first = -1;
        for (float t = 0; t < seconds; t += 1.f / 60) {
            backend.Frame();
            const float off = std::fabs(rows->transform().anchoredPosition.x - rest.x);
            m.largest = std::max(m.largest, off);
            if (off > 0.01f) {
                if (first < 0) first = t;
                m.lasted = t - first;
            }
            m.last = off;
        }
        return m;
    }
};

// The grey a picture turns to after a red-blind eye (the usual protanopia matrix) and then a
// grey-scale print: what is left of a colour to tell it from its background.
float RedBlindGrey(Color c) {
    const float r = 0.567f * c.r + 0.433f * c.g;
    const float g = 0.558f * c.r + 0.442f * c.g;
    const float b = 0.242f * c.g + 0.758f * c.b;
    return 0.299f * r + 0.587f * g + 0.114f * b;
}
} // namespace

TEST_F(WrongMark, AWrongAnswerIsMarkedWithoutColourAndKeepsItPastTheRedFlash) {
    Open("animals", 1); // dog
    Type("GOD");
    backend.Seconds(0.45f);
    EXPECT_EQ(Marked(), All(false)); // not before the answer is judged wrong
    backend.Seconds(0.15f);
    EXPECT_EQ(Marked(), All(true));
    EXPECT_FALSE(slots()[0]->CrossShown());
    EXPECT_TRUE(slots()[2]->CrossShown()); // one cross, on the answer's last slot
    EXPECT_EQ(slots()[0]->text->color, Color::Red()); // the red flash as ever
    backend.Seconds(3);
    EXPECT_EQ(slots()[0]->text->color, Color::Black());
    EXPECT_EQ(Marked(), All(true)); // the flash is over, the mark is not

    // The frame and the cross stand out from the white slot for a red-blind player, in grey.
    std::vector<Image*> pictures;
    slots()[2]->wrongMark()->GetComponentsInChildren(pictures);
    ASSERT_GE(pictures.size(), 5u);
    const float slotGrey = RedBlindGrey(Color::White());
    for (Image* picture : pictures) {
        const std::string& name = picture->gameObject()->name;
        if (name == "Cross") {
            EXPECT_TRUE(picture->raycastTarget) << "the badge is a button of its own";
            continue;
        }
        if (name == "Ring" || name == "Mark") continue; // white round and on the dark disc
        EXPECT_GT(slotGrey - RedBlindGrey(picture->color), 0.6f) << name;
        EXPECT_FALSE(picture->raycastTarget); // the slot under it still takes the tap
    }
}

// The cross looks like a button, and is one: a tap on it, during the red flash or after, sends
// every letter the player placed back to its tile; a revealed letter stays in its slot.
TEST_F(WrongMark, ATapOnTheCrossClearsTheAnswerButNotARevealedLetter) {
    struct Case {
        const char* what;
        bool revealFirst;
        float after; // seconds after the answer was judged wrong
    };
    const Case cases[] = {
        {"during the red flash", false, 0.6f},
        {"after the flash", false, 3.0f},
        {"with a revealed letter, during the flash", true, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open("animals", 1); // dog
        if (c.revealFirst) BuyHint(2);
        // Every empty slot filled with a letter that is not in the answer: wrong for sure.
        for (LetterField* slot : slots()) {
            if (!slot->isEmpty) continue;
            auto wrong = std::find_if(tiles().begin(), tiles().end(), [](const Letter* t) {
                return t->IsFree() && std::string("DOG").find(t->textField->text) == std::string::npos;
            });
            ASSERT_NE(wrong, tiles().end());
            Tap((*wrong)->gameObject());
        }
        const std::string before = SlotText();
        backend.Seconds(c.after);
        ASSERT_TRUE(slots().back()->CrossShown());
        if (c.after < 1) {
            ASSERT_EQ(slots()[1]->text->color, Color::Red()) << "still flashing";
        }
        Tap(slots().back()->wrongMark()->Find("Cross"));
        backend.Frame();
        std::string kept;
        for (size_t i = 0; i < slots().size(); ++i) kept += slots()[i]->isLocked ? before.substr(i, 1) : "_";
        EXPECT_EQ(SlotText(), kept);
        EXPECT_EQ(c.revealFirst, kept != "___");
        EXPECT_EQ(Marked(), All(false));
        EXPECT_TRUE(screen()->MarkedAnswer().empty());
        for (const LetterField* f : slots()) EXPECT_EQ(f->text->color, f->RestingTextColor());
        const auto free = std::count_if(tiles().begin(), tiles().end(), [](const Letter* t) { return t->IsFree(); });
        EXPECT_EQ(size_t(free), tiles().size() - (c.revealFirst ? 1 : 0)) << "every placed letter is back on its tile";
    }
}

TEST_F(WrongMark, TheMarkGoesWhenALetterChangesByAnyRoad) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"a slot tap", [this] { TapSlot(1); }},
        {"a swipe over the slots",
         [this] {
             const Vector2 start = pictavo::testing::CanvasToPixels(pictavo::testing::CentreOf(slots()[0]->gameObject()));
             Engine::Get().PointerDown(start);
             backend.Frame();
             Engine::Get().PointerMove({start.x + 260, start.y});
             backend.Frame();
             Engine::Get().PointerUp({start.x + 260, start.y});
         }},
        {"backspace", [] { Engine::Get().KeyDown("backspace"); }},
        {"a revealed letter", [this] { BuyHint(2); }},
        {"the removal of wrong letters", [this] { BuyHint(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open("animals", 1); // dog
        TypeWrong("GOD");
        ASSERT_EQ(Marked(), All(true));
        c.change();
        backend.Frame();
        EXPECT_NE(SlotText(), "GOD");
        EXPECT_EQ(Marked(), All(false));
        for (const LetterField* f : slots()) EXPECT_EQ(f->text->color, f->RestingTextColor());
        EXPECT_TRUE(screen()->MarkedAnswer().empty());
    }
}

TEST_F(WrongMark, AChangeDuringTheFlashEndsItAndAChangeBeforeItShowsNothing) {
    Open("animals", 1); // dog
    TypeWrong("GOD");
    ASSERT_EQ(slots()[1]->text->color, Color::Red());
    TapSlot(0);
    backend.Frame();
    EXPECT_EQ(Marked(), All(false));
    EXPECT_EQ(slots()[1]->text->color, Color::Black()); // the red goes with the answer
    backend.Seconds(2);
    EXPECT_EQ(Marked(), All(false));

    // Judged wrong, then changed within the half second before it turns red: no flash, no mark.
    TapTile("G");
    ASSERT_EQ(SlotText(), "GOD");
    const int wrongSounds = Sounds("WrongAns");
    backend.Seconds(0.2f);
    TapSlot(2);
    backend.Seconds(1.5f);
    EXPECT_EQ(Sounds("WrongAns"), wrongSounds);
    EXPECT_EQ(Marked(), All(false));
    EXPECT_EQ(slots()[0]->text->color, Color::Black());
}

TEST_F(WrongMark, AnotherTapOnAFullWrongBoardKeepsTheMarkAndARightAnswerTakesIt) {
    Open("animals", 1); // dog
    TypeWrong("GOD");
    Tap((*std::find_if(tiles().begin(), tiles().end(), [](const Letter* t) { return t->IsFree(); }))->gameObject());
    backend.Seconds(0.6f);
    EXPECT_EQ(Marked(), All(true)); // the same wrong answer, judged again
    EXPECT_EQ(Sounds("WrongAns"), 2);

    // Mended letter by letter within one frame: the right answer completes without the mark.
    TapSlot(0);
    TapSlot(2);
    Type("DG");
    ASSERT_EQ(SlotText(), "DOG");
    EXPECT_TRUE(screen()->IsCompleting());
    EXPECT_EQ(Marked(), All(false));
    for (int frame = 0; frame < 60; ++frame) { // taps during the completion bring nothing back
        if (frame % 15 == 0) TapSlot(size_t(frame / 15) % 3);
        backend.Frame();
        EXPECT_EQ(Marked(), All(false)) << "frame " << frame;
    }
    EXPECT_EQ(SlotText(), "DOG");
    EXPECT_EQ(slots()[0]->text->color, Color::White());
}

TEST_F(WrongMark, TheMarkNeverReachesTheNextPuzzleNorASolve) {
    Open("animals", 1); // dog
    TypeWrong("GOD");
    Reopen(); // leaving and coming back: the same puzzle, a fresh board
    EXPECT_EQ(Marked(), All(false));
    EXPECT_TRUE(screen()->MarkedAnswer().empty());

    TypeWrong("GOD");
    BuyHint(0); // solve: the tapped letters go back first
    EXPECT_EQ(Marked(), All(false));
    backend.Seconds(3);
    EXPECT_EQ(SlotText(), "DOG");
    EXPECT_EQ(Marked(), All(false));
    Reopen(); // the next puzzle
    EXPECT_EQ(Marked(), std::vector<bool>(slots().size(), false));
}

TEST_F(WrongMark, TheRowsShakeHarderButStillBriefly) {
    Open("animals", 1); // dog
    const Vector2 rest = screen()->lettersFields->transform().anchoredPosition;
    Type("GOD");
    const Motion m = Watch(2, rest);
    EXPECT_GT(m.largest, 16.f); // canvas units; the slots are 60 wide
    EXPECT_LT(m.lasted, 0.45f);
    EXPECT_EQ(m.last, 0.f); // and back where they rest
}
