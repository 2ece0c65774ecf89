// The class-wide state of the game (the level state, the screen's events, the grid's category, the
// menu's request, the counts of the data service ...) lives for the whole process. Every test starts
// from it as the game first had it, whatever the test before it played.
#include "game/support/GameSceneFixture.h"

#include "game/common/StaticBehaviors.h"
#include "game/gameplay/LettersBoard.h"
#include "game/menus/DirectoryPopup.h"
#include "game/menus/GridLevelPopup.h"
#include "game/menus/MainMenuManager.h"
#include "game/scenes/ClassWideState.h"
#include "game/services/AdsManager.h"

using namespace pictavo;

namespace {
class ClassState : public pictavo::testing::GameSceneFixture {
protected:
    // Everything class-wide given a value other than its first: a board played with a hint, then
    // the fields the other screens set.
    void Dirty() {
        Open("animals", 4); // "cat and mouse": two spaces in the answer
        BuyHint(2);
        ASSERT_FALSE(LevelManager::revealedLetterIndex.empty());
        LevelManager::openLetterFieldsIndex = std::vector<int32_t>{0, 1};
        LevelManager::type = GameType::ImageText;
        LevelManager::completeLvlCoins = 25;
        UIManager::levelColor = Color::Red();
        DataManager::gameCount = 2;
        DataManager::currentNotificationAnswer = "katze und maus";
        DataManager::currentNotificationDisplay = "Katze und Maus";
        GridLevelPopup::currentDir = "animals";
        MainMenuManager::openCategoryListAtStart = true;
        LettersBoard::ratio2 = true;
        UIManager::OnHintUsed.Add([](int, const std::vector<int32_t>&) {});
        UIManager::OnLevelComplete.Add([] {});
        LevelManager::OnLevelStart.Add([](LevelInfoRef, GameType) {});
        DataManager::OnProgressToSave.Add([](LevelInfoRef) {});
        StaticBehaviors::OnInterstitialDue.Add([] {});
        DirectoryPopup::OnCategoryListShown.Add([] {});
        AdsManager::OnRewardEarned.Add([](AdReward&) {});
    }

    static void ExpectFirstState() {
        EXPECT_EQ(LevelManager::rightAnswer, "");
        EXPECT_EQ(LevelManager::rightAnswerNoSpaces, "");
        EXPECT_EQ(LevelManager::completeLvlCoins, 0);
        EXPECT_TRUE(LevelManager::rightAnswerList.empty());
        EXPECT_TRUE(LevelManager::fullList.empty());
        EXPECT_FALSE(LevelManager::openLetterFieldsIndex.has_value());
        EXPECT_EQ(LevelManager::infoTosave, nullptr);
        EXPECT_EQ(LevelManager::type, GameType::Default);
        EXPECT_TRUE(LevelManager::revealedLetterIndex.empty());
        EXPECT_FALSE(LevelManager::IsLevelReady());
        EXPECT_TRUE(LevelManager::OnLevelStart.Empty());
        EXPECT_TRUE(LevelManager::OnDataSave.Empty());
        EXPECT_EQ(UIManager::levelColor, Color{});
        EXPECT_TRUE(UIManager::OnHintUsed.Empty());
        EXPECT_TRUE(UIManager::OnLevelComplete.Empty());
        EXPECT_EQ(DataManager::gameCount, 0);
        EXPECT_EQ(DataManager::currentNotificationAnswer, "");
        EXPECT_FALSE(DataManager::currentNotificationDisplay.has_value());
        EXPECT_TRUE(DataManager::OnProgressToSave.Empty());
        EXPECT_EQ(GridLevelPopup::currentDir, "");
        EXPECT_FALSE(MainMenuManager::openCategoryListAtStart);
        EXPECT_FALSE(LettersBoard::ratio2);
        EXPECT_TRUE(StaticBehaviors::OnInterstitialDue.Empty());
        EXPECT_TRUE(DirectoryPopup::OnCategoryListShown.Empty());
        EXPECT_TRUE(AdsManager::OnRewardEarned.Empty());
    }
};

TEST_F(ClassState, TheNextTestStartsFromTheFirstStateWhateverThisOnePlayed) {
    Dirty();
    TearDown(); // as between two tests
    SetUp();
    ExpectFirstState();
}

TEST_F(ClassState, ResettingPutsEveryClassBackAtItsFirstState) {
    Dirty();
    Engine::Get().Reset(); // the scene's components let go of their listeners first
    ResetClassWideState();
    ExpectFirstState();
}
} // namespace
