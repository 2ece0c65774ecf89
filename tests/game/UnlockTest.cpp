// Category unlocking: the opened list and the completion chain that adds the next categories to the
// save data, run by the category list itself each time it is built.
#include "game/support/GameDataFixture.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/DirectoryPopup.h"

using namespace pictavo;

namespace {
class Unlocking : public pictavo::testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        Install("english", "english.json");
        config.enableLevelLocking = true;
        config.unlockedAtStart = 2;
        config.unlockStep = 1;
        data = Boot();
        // Four categories of two puzzles, numbered 1 to 4, listed out of order in the file.
        data->levelsData = {TasksDictionary("c3", 2, GameType::Default, 2), TasksDictionary("c1", 2, GameType::Default, 0),
                            TasksDictionary("c4", 2, GameType::Default, 3), TasksDictionary("c2", 2, GameType::Default, 1)};
    }
    // One build of the real category list (its Awake), which runs the completion chain: when every
    // opened category is finished, the next ones are added to the save data. Returns the opened
    // list the cards were built with.
    std::vector<std::string> BuildList() {
        GameObject* list = GameObject::Create("Directorys");
        list->SetActive(false);
        auto* popup = list->AddComponent<DirectoryPopup>();
        popup->directoryButtonTemplate = Prefab(MakeCard);
        list->SetActive(true);
        EXPECT_EQ(list->childCount(), data->levelsData.size()) << "a card for every category";
        std::vector<std::string> opened = popup->openedDirs.value_or(std::vector<std::string>{});
        GameObject::Destroy(list);
        return opened;
    }
    // The parts of a category card the list fills in.
    static GameObject* MakeCard(GameObject* parent) {
        GameObject* card = GameObject::Create("Card", parent);
        card->AddComponent<Image>();
        card->AddComponent<Button>();
        GameObject::Create("Image", card)->AddComponent<Image>();
        GameObject::Create("Text1", card)->AddComponent<Text>();
        GameObject::Create("Bar", card);
        GameObject::Create("solvedText", card)->AddComponent<Text>();
        GameObject::Create("lockImage", card);
        GameObject::Create("lockText", card)->AddComponent<Text>();
        return card;
    }
    void Finish(const std::string& name) { data->SaveGameState(std::make_shared<LevelInfo>(name, 3)); }
    std::vector<std::string> Stored() const { return data->saveInstance()->GetUnlockedDirectories(); }

    DataManager* data = nullptr;
};
using Names = std::vector<std::string>;
} // namespace

TEST_F(Unlocking, ListOrderIsByOrderNumberAndStableForEqualNumbers) {
    data->levelsData.push_back(TasksDictionary("c2b", 1, GameType::Default, 1));
    Names order;
    for (const auto* dir : data->SortedDirs()) order.push_back(dir->name);
    EXPECT_EQ(order, (Names{"c1", "c2", "c2b", "c3", "c4"}));
}

TEST_F(Unlocking, NextCategoryIsAddedOnlyOnceEveryOpenedOneIsFinished) {
    EXPECT_EQ(BuildList(), (Names{"c1", "c2"})); // file order, not list order
    EXPECT_TRUE(Stored().empty());

    Finish("c1");
    EXPECT_EQ(BuildList(), (Names{"c1", "c2", "c1"})); // c1 is stored now and counted twice
    EXPECT_EQ(Stored(), (Names{"c1"}));

    Finish("c2");
    EXPECT_EQ(BuildList(), (Names{"c1", "c2", "c1", "c2", "c3"}));
    EXPECT_EQ(data->saveInstance()->GetDirectoryState("c3")->currentLevel, 1);
    EXPECT_EQ(BuildList().size(), 5u); // c3 is not finished: nothing more

    Finish("c3");
    EXPECT_EQ(Stored(), (Names{"c1", "c2", "c3"}));
    BuildList();
    EXPECT_EQ(Stored(), (Names{"c1", "c2", "c3", "c4"}));
    Finish("c4");
    BuildList(); // everything is open: nothing is added
    EXPECT_EQ(Stored(), (Names{"c1", "c2", "c3", "c4"}));
    EXPECT_FALSE(SaveJson().is_null());
}

TEST_F(Unlocking, NothingOpenAtStartOpensTheFirstStepAtOnce) {
    data->unlockedAtStart = 0;
    data->unlockStep = 2;
    EXPECT_TRUE(data->GetUnlockedDirs().empty());
    EXPECT_EQ(BuildList(), (Names{"c1", "c2"})); // the first two in list order, from the save data
    EXPECT_EQ(Stored(), (Names{"c1", "c2"}));
    EXPECT_FALSE(SaveText()); // memory only until the next write
}

TEST_F(Unlocking, StepCountsAndRepeatedNamesInTheOpenedList) {
    struct Case { int step; Names opened; Names added; };
    const std::vector<Case> cases = {
        {1, {"c1", "c2", "c1"}, {"c3"}},       // a repeated name counts once
        {3, {"c1"}, {"c2", "c3", "c4"}},
        {9, {"c2", "c4"}, {"c1", "c3"}},       // fewer remain than the step
        {0, {}, {}},                           // a step of 0 adds nothing
        {-1, {}, {}},
        {2, {"c1", "c2", "c3", "c4"}, {}},     // all open already
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        data->saveInstance()->saveData.levelsInfo.clear();
        data->unlockStep = c.step;
        data->UnlockNextLevels(c.opened, data->SortedDirs());
        EXPECT_EQ(Stored(), c.added);
    }
}

TEST_F(Unlocking, ProgressAlreadyStoredIsKeptWhenACategoryIsAdded) {
    auto played = std::make_shared<LevelInfo>("c3", 2);
    data->SaveGameState(played);
    data->SaveGameState(std::make_shared<LevelInfo>("c1", 1));
    data->UnlockNextLevels({"c1", "c2"}, data->SortedDirs());
    EXPECT_EQ(Stored(), (Names{"c1", "c3"})); // moved to the end, the same record
    EXPECT_EQ(data->saveInstance()->GetDirectoryState("c3"), played);
    EXPECT_EQ(played->currentLevel, 2);
}

TEST_F(Unlocking, CategoryDroppedFromTheLanguageFileStaysListed) {
    data->SaveGameState(std::make_shared<LevelInfo>("gone", 4));
    EXPECT_EQ(data->GetUnlockedDirs(), (Names{"c1", "c2", "gone"}));
}
