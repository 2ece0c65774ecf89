// The main menu's continue card: hidden for a new player; after a board was played, its category's
// name, picture and level, and one tap to that board; hidden again for a finished or unknown
// category.
#include "support/MenuFixture.h"

#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "game/data/DataManager.h"
#include "game/menus/ContinueCard.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class ContinueCardTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
        UseCatalogue({{"animals", 1, 10, "Animals"}, {"food", 2, 10, "Food"}});
    }
    GameObject* OpenMenu() {
        Boot("StartMenu");
        if (GameObject* bonus = Find("DailyRewardPanel"); bonus && bonus->activeInHierarchy())
            Click("DailyRewardPanel/Card/CloseButton");
        return Find("ContinueCard");
    }
};
} // namespace

TEST_F(ContinueCardTest, ANewPlayerSeesNoCard) {
    GameObject* card = OpenMenu();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->activeInHierarchy());
}

TEST_F(ContinueCardTest, TheBoardPlayedLastIsOneTapFromTheMenu) {
    WriteSave(100, {{"animals", 1}, {"food", 4}});
    // Playing a board is what makes the card: open food's board, then go back to the menu.
    Boot("StartMenu");
    DataManager::Instance()->currentDir = "food";
    Engine::LoadSceneNow("GameScene");
    Step(2);
    EXPECT_EQ(PlayerPrefs::GetString(DataManager::LastCategoryKey, ""), "food");
    Engine::Get().Reset();

    GameObject* card = OpenMenu();
    ASSERT_TRUE(card && card->activeInHierarchy());
    EXPECT_EQ(TextOf("ContinueCard/Category")->text, "FOOD");
    EXPECT_EQ(TextOf("ContinueCard/Level")->text, "Level 4");
    const TexturePtr picture = card->Find("Thumbnail")->GetComponent<Image>()->sprite;
    EXPECT_TRUE(picture && picture->path.find("Thumbnail/food") != std::string::npos);
    DataManager::Instance()->currentDir = "animals";
    Tap(card);
    Step(2);
    EXPECT_EQ(Engine::ActiveSceneName(), "GameScene");
    EXPECT_EQ(DataManager::Instance()->currentDir, "food");
}

TEST_F(ContinueCardTest, AFinishedGoneOrHostileCategoryShowsNoCard) {
    WriteSave(100, {{"animals", 11}, {"food", 1}});
    for (const char* last : {"animals", "no_such_category", "../../etc"}) {
        SCOPED_TRACE(last);
        Engine::Get().Reset();
        PlayerPrefs::SetString(DataManager::LastCategoryKey, last);
        GameObject* card = OpenMenu();
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->activeInHierarchy());
    }
}
