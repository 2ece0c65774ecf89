// Fixed letters look fixed: a pre-filled or revealed slot rests in a lavender fill with a violet
// letter, a lock in its corner and a line under the letter; a typed letter looks as ever. The look
// comes back after the completion's green and the wrong answer's red, and on every reopening.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/HintPopup.h"

#include <algorithm>

using namespace pictavo;

namespace {
class LockedLook : public pictavo::testing::GameSceneFixture {
protected:
    static bool LooksLocked(const LetterField* f) {
        return f->lockMark() && f->lockMark()->activeInHierarchy() && f->image()->color == LetterField::kLockedFill &&
               f->text->color == LetterField::kLockedText;
    }
    static bool LooksPlain(const LetterField* f) {
        return !(f->lockMark() && f->lockMark()->activeInHierarchy()) && f->image()->color == Color::White() &&
               f->text->color == Color::Black();
    }
    // Which slots look locked, "L", and which plain, ".", ("?" neither).
    std::string Looks() const {
        std::string looks;
        for (const LetterField* f : slots()) looks += LooksLocked(f) ? 'L' : (LooksPlain(f) ? '.' : '?');
        return looks;
    }
    std::string Locks() const {
        std::string locks;
        for (const LetterField* f : slots()) locks += f->isLocked ? 'L' : '.';
        return locks;
    }
};
} // namespace

TEST_F(LockedLook, PreFilledSlotsLookLockedAndTypedOnesAsEver) {
    OpenDealing("animals", 15); // butterfly, B U T pre-filled
    EXPECT_EQ(Looks(), "LLL......"); // already while the tiles are dealt
    Settle();
    Type("TERF");
    EXPECT_EQ(SlotText(), "BUTTERF__");
    EXPECT_EQ(Looks(), "LLL......");
    // The lock takes no taps: a tap on it reaches the slot, which refuses it as before.
    const int wrongs = Sounds("wrong");
    GameObject* lock = slots()[1]->lockMark()->GetComponentInChildren<Image>()->gameObject();
    pictavo::testing::TapAt(backend, pictavo::testing::CentreOf(lock));
    EXPECT_EQ(Sounds("wrong"), wrongs + 1);
    EXPECT_EQ(SlotText(), "BUTTERF__");
}

TEST_F(LockedLook, ARevealedLetterLooksLockedAtOnceAndOnEveryReopening) {
    Open("animals", 1); // dog
    Type("D");
    BuyHint(2);
    const std::string locks = Locks();
    ASSERT_EQ(std::count(locks.begin(), locks.end(), 'L'), 1);
    EXPECT_EQ(Looks(), locks);

    ReopenDealing(); // the saved reveal comes back after the deal
    EXPECT_EQ(Looks(), "...");
    Type("D"); // refused while the tiles are dealt
    Settle();
    EXPECT_EQ(Locks(), locks);
    EXPECT_EQ(Looks(), locks);
}

TEST_F(LockedLook, ARunningSolveLocksWithTheLookAndTapsOnItAreRefused) {
    Open("animals", 2); // elephant
    BuyHint(0);
    ASSERT_NE(Locks(), "........");
    for (int frame = 0; frame < 30 && !screen()->IsCompleting(); ++frame) {
        EXPECT_EQ(Looks(), Locks()) << "frame " << frame; // every slot locked so far shows it
        TapSlot(size_t(frame % 8));
        auto free = std::find_if(tiles().begin(), tiles().end(), [](const Letter* t) { return t->IsFree(); });
        if (free != tiles().end()) Tap((*free)->gameObject());
    }
    EXPECT_EQ(SlotText(), "ELEPHANT");
    EXPECT_EQ(Looks(), "LLLLLLLL");
}

TEST_F(LockedLook, TheLookComesBackAfterTheGreenOfTheCompletion) {
    Open("animals", 15); // butterfly, B U T pre-filled
    Type("TERFL");
    TapTile("Y");
    ASSERT_TRUE(screen()->IsCompleting());
    backend.Seconds(0.8f); // every slot green
    for (const LetterField* f : slots()) {
        EXPECT_EQ(f->image()->color, screen()->successFill);
        EXPECT_EQ(f->text->color, Color::White());
    }
    EXPECT_TRUE(slots()[0]->lockMark()->activeInHierarchy()); // the lock stays on the green
    TapSlot(0);  // taps during the completion change nothing
    TapSlot(5);
    backend.Seconds(1.5f);
    EXPECT_EQ(SlotText(), "BUTTERFLY");
    EXPECT_EQ(Looks(), "LLL......");
}

TEST_F(LockedLook, AfterTheRedOfAWrongAnswerLockedLettersRestInViolet) {
    Open("animals", 15); // butterfly, B U T pre-filled
    Type("TERFYL");
    backend.Seconds(0.6f);
    EXPECT_EQ(slots()[0]->text->color, Color::Red()); // every letter flashes red, the fixed ones too
    backend.Seconds(2);
    EXPECT_EQ(Looks(), "LLL......");
    TapSlot(8); // the mark goes, the looks stay
    backend.Frame();
    EXPECT_EQ(Looks(), "LLL......");
}
