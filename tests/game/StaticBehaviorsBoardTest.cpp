// The shared board operations on a real board: clearing the last letter, clearing all, the coin
// test of a hint, dimming a button, and the tile grid's sizing on tall screens.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/gameplay/LettersBoard.h"

using namespace pictavo;

namespace {
class BoardOperations : public pictavo::testing::GameSceneFixture {};
} // namespace

TEST_F(BoardOperations, ClearFieldTakesTheLastLetterAndMarksTheOneBefore) {
    Open("animals", 2); // elephant
    Type("ELE");
    const int deletes = Sounds("delete");
    StaticBehaviors::ClearField(slots());
    EXPECT_EQ(SlotText(), "EL______");
    EXPECT_TRUE(slots()[1]->isLast);
    EXPECT_EQ(Sounds("delete"), deletes + 2); // its own sound and the clear's
    StaticBehaviors::ClearField(slots());
    StaticBehaviors::ClearField(slots());
    EXPECT_EQ(SlotText(), "________");
    StaticBehaviors::ClearField(slots()); // nothing left: nothing happens
    EXPECT_EQ(Sounds("delete"), deletes + 6);
}

TEST_F(BoardOperations, ClearAllPlaysDeleteOnceEvenWithNothingToClear) {
    Open("animals", 15); // butterfly: B U T locked
    const int deletes = Sounds("delete");
    StaticBehaviors::ClearAll(slots());
    EXPECT_EQ(Sounds("delete"), deletes + 1);
    EXPECT_EQ(SlotText(), "BUT______"); // locked slots stay
}

TEST_F(BoardOperations, EnoughCoinsForHintComparesWithTheLevelsPrice) {
    Open("animals", 1);
    data()->coins = LevelManager::hintsCost()[1];
    EXPECT_TRUE(StaticBehaviors::EnoughCoinsForHint(1));
    const int wrongs = Sounds("wrong");
    data()->coins -= 1;
    EXPECT_FALSE(StaticBehaviors::EnoughCoinsForHint(1, false));
    EXPECT_EQ(Sounds("wrong"), wrongs);
    EXPECT_FALSE(StaticBehaviors::EnoughCoinsForHint(1));
    EXPECT_EQ(Sounds("wrong"), wrongs + 1);
    EXPECT_EQ(FindWithTag("coinText")->GetComponentInChildren<Text>()->text, std::to_string(data()->coins));
}

TEST_F(BoardOperations, DisableAndEnableButtonDimAndRestoreWithoutClips) {
    GameObject* go = GameObject::Create("Plain");
    auto* image = go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    StaticBehaviors::DisableButton(button);
    EXPECT_FALSE(button->interactable);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    StaticBehaviors::EnableButton(button);
    EXPECT_TRUE(button->interactable);
    EXPECT_FLOAT_EQ(image->color.a, 1.f);
}

TEST_F(BoardOperations, TallScreensPlanForMoreHeight) {
    struct Case { Vector2 screen; bool ratio2; float referenceHeight; };
    for (const Case& c : {Case{{1080, 1920}, false, 1067}, Case{{1080, 2340}, true, 1187}}) {
        Engine::Get().Reset();
        backend.SetScreen(c.screen);
        Open("animals", 1);
        EXPECT_EQ(LettersBoard::ratio2, c.ratio2);
        EXPECT_EQ(FindObjectOfType<CanvasScaler>()->referenceResolution.y, c.referenceHeight);
        EXPECT_EQ(screen()->lettersBoard->GetComponent<GridLayoutGroup>()->cellSize, LettersBoard::kCellSize);
    }
}
