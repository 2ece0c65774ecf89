// The game data service: start-up, the task of a category, coins, the save requests of the level
// state, the switches it owns, and a second copy brought by a reloaded scene.
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/support/GameDataFixture.h"

using namespace pictavo;

namespace {
class DataService : public pictavo::testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        Install("english", "english.json");
    }
    // A coin label of the scene in view: a tagged object whose text sits on a child.
    Text* CoinLabel() {
        auto* counter = GameObject::Create("CoinCounter");
        counter->tag = "coinText";
        GameObject::Create("Icon", counter);
        return GameObject::Create("Amount", counter)->AddComponent<Text>();
    }
};
} // namespace

TEST_F(DataService, FreshInstallStartsWithStartCoinsAndWritesTheFileOnTheFirstSaveRequest) {
    config.startCoins = 100;
    DataManager* data = Boot();
    ASSERT_EQ(DataManager::Instance(), data);
    EXPECT_TRUE(data->gameObject()->IsPersistent());
    EXPECT_EQ(data->path, SavePath());
    EXPECT_EQ(data->GetCoinsCount(), 100);
    EXPECT_TRUE(data->isLocalizedTextReady);

    const CurrentTask task = data->GetData("animals");
    EXPECT_EQ(task.savedData->currentLevel, 1);
    EXPECT_EQ(task.rightAnswer, "dog");
    EXPECT_TRUE(data->saveInstance()->GetUnlockedDirectories().empty()); // not part of the save yet
    EXPECT_FALSE(SaveText());

    // The level state solves puzzle 1 and asks for a save with the record of puzzle 2.
    data->EarnCoins(10);
    LevelManager::OnDataSave.Invoke(std::make_shared<LevelInfo>("animals", 2));
    const auto file = SaveJson();
    ASSERT_FALSE(file.is_null());
    EXPECT_EQ(file["coinsCount"], 110);
    ASSERT_EQ(file["levelsInfo"].size(), 1u);
    EXPECT_EQ(file["levelsInfo"][0]["directoryName"], "animals");
    EXPECT_EQ(file["levelsInfo"][0]["currentLevel"], 2);
    EXPECT_EQ(data->GetData("animals").rightAnswer, "cat");
}

TEST_F(DataService, TaskOfACategoryFollowsItsSavedProgress) {
    config.defaultWinCoins = 10;
    DataManager* data = Boot();
    struct Case { int currentLevel; const char* answer; int cost; bool pictographs; };
    const std::vector<Case> cases = {
        {1, "dog", 10, false},        // cost 0: the default reward
        {2, "cat", 12, false},        // its own cost
        {3, "polar bear", 10, true},  // pictographs and a pre-filled range
        {10, "whale", 20, false},     // the last puzzle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currentLevel);
        data->SaveGameState(std::make_shared<LevelInfo>("animals", c.currentLevel));
        const CurrentTask task = data->GetData("animals");
        EXPECT_EQ(task.rightAnswer, c.answer);
        EXPECT_EQ(task.levelCost, c.cost);
        EXPECT_EQ(task.imageText.has_value(), c.pictographs);
        EXPECT_EQ(task.openLetterFieldsIndexes.has_value(), c.pictographs);
        EXPECT_EQ(task.dirLength, 10);
        EXPECT_EQ(task.localizedDir, "Animals");
        EXPECT_EQ(task.currentDir, "animals");
        EXPECT_EQ(task.savedData, data->saveInstance()->GetDirectoryState("animals")); // the stored record
    }
    // Past the last puzzle the category is finished: no puzzle, but its length.
    data->SaveGameState(std::make_shared<LevelInfo>("animals", 11));
    const CurrentTask finished = data->GetData("animals");
    EXPECT_EQ(finished.savedData->currentLevel, 11);
    EXPECT_EQ(finished.dirLength, 10);
    EXPECT_EQ(finished.rightAnswer, "");

    // GetData makes the category the current one; GetData() asks for the current one.
    data->GetData("food");
    EXPECT_EQ(data->currentDir, "food");
    EXPECT_EQ(data->GetData().gameType, GameType::ImageText);
    // An unknown name: a fresh record, nothing else.
    const CurrentTask unknown = data->GetData("space");
    EXPECT_EQ(unknown.savedData->currentLevel, 1);
    EXPECT_EQ(unknown.dirLength, 0);
    EXPECT_EQ(data->currentDir, "space");
}

TEST_F(DataService, TasksInfoOfAKnownCategoryAndNothingForAnUnknownOne) {
    DataManager* data = Boot();
    const auto* levels = data->GetTasksInfo("food");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->size(), 2u);
    EXPECT_EQ((*levels)[1].rightAnswer, "ice cream");
    EXPECT_EQ(data->GetTasksInfo("space"), nullptr);
    EXPECT_EQ(data->GetTasksInfo("Food"), nullptr); // case matters
}

// Categories are found by name through a shortcut; the catalogue may change under it (another
// language loaded, a category added or renamed) and a lookup still finds what the catalogue holds now.
TEST_F(DataService, CategoriesAreFoundByNameAfterTheCatalogueChanges) {
    DataManager* data = Boot();
    ASSERT_NE(data->GetTasksInfo("food"), nullptr);
    EXPECT_EQ(data->GetData("food").dirLength, 2);

    data->levelsData = {TasksDictionary("space", 3, GameType::Default, 0), TasksDictionary("food", 5, GameType::Default, 1)};
    EXPECT_EQ(data->GetData("food").dirLength, 5);
    EXPECT_EQ(data->GetData("space").dirLength, 3);
    data->levelsData.insert(data->levelsData.begin(), TasksDictionary("sea", 4, GameType::Default, 2));
    EXPECT_EQ(data->GetData("space").dirLength, 3);
    EXPECT_EQ(data->GetData("sea").dirLength, 4);
    data->levelsData[1].name = "stars";
    EXPECT_EQ(data->GetTasksInfo("space"), nullptr);
    EXPECT_EQ(data->GetData("stars").dirLength, 3);
    data->levelsData.push_back(TasksDictionary("sea", 9, GameType::Default, 3));
    EXPECT_EQ(data->GetData("sea").dirLength, 4) << "the first of two with one name";
}

TEST_F(DataService, EarningAndSpendingUpdateTheBalanceTheSaveDataAndTheCoinLabel) {
    config.startCoins = 998;
    DataManager* data = Boot();
    Text* label = CoinLabel();
    data->EarnCoins(5);
    EXPECT_EQ(data->GetCoinsCount(), 1003);
    EXPECT_EQ(data->saveInstance()->GetCoins(), 1003);
    EXPECT_EQ(label->text, "1K");

    data->hintsCost = {60, 30, 20};
    data->SpendCoins(2, nullptr);
    EXPECT_EQ(data->GetCoinsCount(), 983);
    EXPECT_EQ(label->text, "983");
    data->SpendCoins(0);
    EXPECT_EQ(data->GetCoinsCount(), 923);
    EXPECT_FALSE(SaveText()); // coin changes reach the file with the next write

    data->SpendCoins(7); // no such hint: nothing taken
    EXPECT_EQ(data->GetCoinsCount(), 923);
    EXPECT_TRUE(Log::Contains("no price for hint 7", LogLevel::Error));

    // The balance saturates instead of wrapping around.
    data->EarnCoins(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(data->GetCoinsCount(), std::numeric_limits<int32_t>::max());
}

TEST_F(DataService, SaveDataOfAnEarlierRunIsRead) {
    ASSERT_TRUE(Files::WriteAtomic(SavePath(), R"({"coinsCount": 321, "levelsInfo": [
        {"directoryName": "food", "currentLevel": 2, "lettersOppened": 1, "isLettersRemoved": true,
         "openedPictures": 0, "openedPlanks": [], "revealedLettersIndex": [3], "maskPath": ""}]})"));
    DataManager* data = Boot();
    EXPECT_EQ(data->GetCoinsCount(), 321);
    const CurrentTask task = data->GetData("food");
    EXPECT_EQ(task.rightAnswer, "ice cream");
    EXPECT_TRUE(task.savedData->isLettersRemoved);
    EXPECT_EQ(task.savedData->revealedLettersIndex, (std::vector<int32_t>{3}));
}

TEST_F(DataService, PauseAndQuitWriteTheSaveSoLateCoinsAreNotLost) {
    DataManager* data = Boot();
    data->EarnCoins(7);
    Engine::Get().SetApplicationPaused(true);
    EXPECT_EQ(SaveJson()["coinsCount"], 107);
    data->EarnCoins(3);
    Engine::Get().SetApplicationPaused(false); // resuming writes nothing of its own
    EXPECT_EQ(SaveJson()["coinsCount"], 107);
    Engine::Get().Quit();
    EXPECT_EQ(SaveJson()["coinsCount"], 110);
}

TEST_F(DataService, SaveRequestsStopReachingTheServiceOnceItIsGone) {
    Boot();
    EXPECT_EQ(LevelManager::OnDataSave.Count(), 1u);
    Engine::Get().Reset();
    EXPECT_EQ(DataManager::Instance(), nullptr);
    EXPECT_EQ(LevelManager::OnDataSave.Count(), 0u);
    LevelManager::OnDataSave.Invoke(std::make_shared<LevelInfo>("animals", 2)); // nobody listens
    EXPECT_FALSE(SaveText());
}

TEST_F(DataService, VibrationAndHapticSwitchesToggleAndPlayASampleWhenSwitchedOn) {
    DataManager* data = Boot();
    EXPECT_EQ(data->IsVibrate(), 1); // on when never stored
    data->SetVibrate();
    EXPECT_EQ(PlayerPrefs::GetInt("VIBRATEPPSKEY", -1), 0);
    EXPECT_TRUE(backend.vibration.effects.empty());
    data->SetVibrate();
    EXPECT_EQ(PlayerPrefs::GetInt("VIBRATEPPSKEY", -1), 1);
    EXPECT_EQ(backend.vibration.effects, (std::vector<int>{3}));

    EXPECT_EQ(data->IsTaptic(), 1);
    data->SetTaptic();
    EXPECT_EQ(PlayerPrefs::GetInt("TAPTICPPSKEY", -1), 0);
    data->SetTaptic();
    EXPECT_EQ(data->IsTaptic(), 1);
    EXPECT_EQ(backend.vibration.impacts, (std::vector<int>{2})); // heavy
    EXPECT_EQ(backend.vibration.effects, (std::vector<int>{3}));

    EXPECT_TRUE(data->ShowPrivacy());
    data->SetPrivacy(false);
    EXPECT_EQ(PlayerPrefs::GetInt("PRIVACYPPSKEY", -1), 0);
    EXPECT_FALSE(data->ShowPrivacy());
    data->SetPrivacy(true);
    EXPECT_TRUE(data->ShowPrivacy());
}

TEST_F(DataService, SecondCopyInAReloadedSceneDestroysItselfAndTheFirstStaysAsItWas) {
    Engine::RegisterScene("Menu", [this] {
        auto* go = GameObject::Create("DataManager");
        ApplyConfig(*go->AddComponent<DataManager>(), config);
        auto* label = GameObject::Create("Coins");
        label->tag = "coinText";
        label->AddComponent<Text>();
    });
    Engine::LoadSceneNow("Menu");
    DataManager* first = DataManager::Instance();
    ASSERT_NE(first, nullptr);
    first->EarnCoins(23);
    first->SaveGameState(std::make_shared<LevelInfo>("food", 2));
    backend.Frame();

    Engine::LoadScene("Menu");
    backend.Frame();
    backend.Frame();
    EXPECT_EQ(DataManager::Instance(), first);
    EXPECT_EQ(first->GetCoinsCount(), 123);
    EXPECT_EQ(first->levelsData.size(), 2u);
    std::vector<DataManager*> all;
    Engine::Get().PersistentRoot()->GetComponentsInChildren(all, true);
    Engine::Get().SceneRoot()->GetComponentsInChildren(all, true);
    EXPECT_EQ(all, (std::vector<DataManager*>{first}));
    EXPECT_EQ(LevelManager::OnDataSave.Count(), 1u); // one listener: one write per request
    // The rest of the reloaded scene was built and started as usual.
    GameObject* coins = Engine::Get().SceneRoot()->Find("Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->GetComponent<Text>()->enabled());
    StaticBehaviors::SetCoinsText();
    EXPECT_EQ(coins->GetComponent<Text>()->text, "123");
    EXPECT_EQ(first->GetData("food").savedData->currentLevel, 2);
}

TEST_F(DataService, LanguageChangeResetsTheSolveCountsAndWritesTheSave) {
    DataManager* data = Boot();
    for (const char* name : {"animals", "food"}) {
        auto info = std::make_shared<LevelInfo>(name, 2);
        info->lettersOppened = 4;
        info->isLettersRemoved = true;
        info->revealedLettersIndex = std::vector<int32_t>{1, 0};
        data->SaveGameState(info);
    }
    data->EarnCoins(9);
    data->ZeroingHintAfterLanguageChanged();
    const auto file = SaveJson();
    EXPECT_EQ(file["coinsCount"], 109);
    ASSERT_EQ(file["levelsInfo"].size(), 2u);
    for (const auto& entry : file["levelsInfo"]) {
        EXPECT_EQ(entry["lettersOppened"], 0);
        EXPECT_EQ(entry["currentLevel"], 2);
        EXPECT_EQ(entry["isLettersRemoved"], true);
        EXPECT_EQ(entry["revealedLettersIndex"], nlohmann::json::parse("[1, 0]"));
    }
}
