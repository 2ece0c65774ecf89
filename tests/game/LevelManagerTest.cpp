// The level state: answer forms, the letter pool, hint bookkeeping, the next puzzle, and the save
// requests on pause, resume, quit and scene exit.
#include "game/gameplay/LevelManager.h"

#include "engine/Log.h"
#include "game/gameplay/UIManager.h"
#include "game/support/GameDataFixture.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

using namespace pictavo;

namespace {
// A catalogue of one category whose puzzles exercise the answer forms.
const char* kLanguage = R"({
  "tasksData": [
    { "name": "mixed", "localizedName": "Mixed", "gameType": 0, "orderNumber": 1,
      "Levels": [
        { "number": 1, "rightAnswer": "Ice Cream", "cost": 0 },
        { "number": 2, "rightAnswer": "abcdefghijklmnop", "cost": 7 },
        { "number": 3, "rightAnswer": "rocket", "cost": 0, "openRange": [2, 3] },
        { "number": 4, "rightAnswer": "dog", "cost": 0 },
        { "number": 5, "rightAnswer": "cat", "cost": 0 },
        { "number": 6, "rightAnswer": "owl", "cost": 0 }
      ] }
  ],
  "gameItems": [],
  "randomLetters": ["a","b","c","d","e","f","g","h","i","j","k","l","m",
                    "n","o","p","q","r","s","t","u","v","w","x","y","z"]
})";

class LevelState : public pictavo::testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        InstallText("english", kLanguage);
    }

    // The data service at puzzle `level` of "mixed", with a stored record.
    DataManager* BootAt(int level) {
        DataManager* data = Boot();
        data->currentDir = "mixed";
        data->SaveGameState(std::make_shared<LevelInfo>("mixed", level));
        return data;
    }

    // A level state created as the gameplay scene creates it (Awake runs Initialize).
    LevelManager* StartLevel() {
        auto* go = GameObject::Create("LevelManager");
        Engine::Get().BeginConstruction();
        auto* level = go->AddComponent<LevelManager>();
        Engine::Get().EndConstruction();
        return level;
    }

    static std::map<std::string, int> Counts(const std::vector<std::string>& letters) {
        std::map<std::string, int> counts;
        for (const std::string& c : letters) ++counts[c];
        return counts;
    }
    static std::vector<std::string> LettersOf(const std::string& word) {
        std::vector<std::string> letters;
        for (char c : word) letters.emplace_back(1, c);
        return letters;
    }
};
} // namespace

TEST_F(LevelState, AnswerFormsOfAMultiWordAnswer) {
    BootAt(1);
    StartLevel();
    EXPECT_EQ(LevelManager::rightAnswer, "ice cream");
    EXPECT_EQ(LevelManager::rightAnswerNoSpaces, "icecream");
    ASSERT_EQ(LevelManager::rightAnswerList.size(), 9u);
    EXPECT_EQ(LevelManager::rightAnswerList[3], " ");
    EXPECT_EQ(LevelManager::completeLvlCoins, 10); // cost 0: the default reward
    EXPECT_FALSE(LevelManager::openLetterFieldsIndex);
    EXPECT_EQ(LevelManager::hintsCost(), (std::vector<int32_t>{60, 30, 20}));
    EXPECT_TRUE(LevelManager::IsLevelReady());
}

TEST_F(LevelState, PoolHoldsTheAnswerLettersAndDistinctFillersShuffled) {
    BootAt(1);
    StartLevel();
    const auto& pool = LevelManager::fullList;
    ASSERT_EQ(pool.size(), 14u);
    auto counts = Counts(pool);
    for (const std::string& c : LettersOf("icecream")) --counts[c];
    int fillers = 0;
    for (const auto& [letter, n] : counts) {
        EXPECT_GE(n, 0) << "an answer letter is missing";
        EXPECT_LE(n, 1) << "a filler came twice from an alphabet without repeats";
        fillers += n;
    }
    EXPECT_EQ(fillers, 6);
    // Shuffled: the answer letters are not simply in front.
    EXPECT_NE(std::vector<std::string>(pool.begin(), pool.begin() + 8), LettersOf("icecream"));
}

TEST_F(LevelState, LongAnswersGetNoFillers) {
    BootAt(2);
    StartLevel();
    // 16 letters for 14 tiles: the answer alone
    EXPECT_EQ(Counts(LevelManager::fullList), Counts(LettersOf("abcdefghijklmnop")));
    EXPECT_EQ(LevelManager::completeLvlCoins, 7);
}

// A filler alphabet shorter than the board still gives a full board: the fillers repeat, each letter
// as evenly as the draw allows, and the log says why. An empty one leaves the answer's letters alone.
TEST_F(LevelState, AShortFillerAlphabetRepeatsItsLettersAndSaysSo) {
    DataManager* data = BootAt(4); // dog needs 11 fillers
    data->randomLetters = {"x", "y"};
    Log::ClearTail();
    StartLevel();
    EXPECT_TRUE(LevelManager::IsLevelReady());
    EXPECT_EQ(Log::Count(LevelManager::kStartMenuError), 0);
    EXPECT_TRUE(Log::Contains("The filler alphabet has 2 letters, fewer than the 11 fillers the board needs"));
    auto counts = Counts(LevelManager::fullList);
    EXPECT_EQ(LevelManager::fullList.size(), 14u);
    EXPECT_EQ(counts["d"] + counts["o"] + counts["g"], 3);
    EXPECT_EQ(counts["x"] + counts["y"], 11);
    EXPECT_GE(std::min(counts["x"], counts["y"]), 5);

    data->randomLetters.clear();
    Log::ClearTail();
    LevelManager::Initialize();
    EXPECT_TRUE(LevelManager::IsLevelReady());
    EXPECT_TRUE(Log::Contains("The filler alphabet is empty"));
    EXPECT_EQ(Counts(LevelManager::fullList), Counts(LettersOf("dog")));
}

// Each failure of a level start says what it was; the start-menu line is kept for the one it names.
TEST_F(LevelState, EveryFailedLevelStartLogsItsOwnCause) {
    struct Case { std::string what; std::function<void(DataManager&)> breakIt; std::string logged; };
    const std::vector<Case> cases = {
        {"short price table", [](DataManager& d) { d.hintsCost = {60, 30}; }, "The hint price table has 2 prices"},
        {"empty catalogue", [](DataManager& d) { d.levelsData.clear(); }, "The catalogue has no category"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataManager* data = BootAt(4);
        c.breakIt(*data);
        Log::ClearTail();
        LevelManager::Initialize();
        EXPECT_FALSE(LevelManager::IsLevelReady());
        EXPECT_TRUE(Log::Contains(c.logged));
        EXPECT_EQ(Log::Count(LevelManager::kStartMenuError), 0);
        GameObject::Destroy(data->gameObject());
        backend.Frame();
    }
}

TEST_F(LevelState, SavedRevealsAreRestoredAndAFreshRecordHasNone) {
    DataManager* data = BootAt(3);
    data->saveInstance()->GetDirectoryState("mixed")->revealedLettersIndex = std::vector<int32_t>{0, 5};
    StartLevel();
    EXPECT_EQ(LevelManager::revealedLetterIndex, (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(LevelManager::openLetterFieldsIndex, (std::vector<int32_t>{2, 3}));

    data->SaveGameState(std::make_shared<LevelInfo>("mixed", 4));
    LevelManager::Initialize();
    EXPECT_TRUE(LevelManager::revealedLetterIndex.empty());
}

TEST_F(LevelState, HintsChangeOnlyTheirPartOfTheRecord) {
    BootAt(4);
    StartLevel();
    const LevelInfoRef record = LevelManager::GetCurrentState();
    ASSERT_EQ(record, DataManager::Instance()->saveInstance()->GetDirectoryState("mixed")); // the stored record

    UIManager::OnHintUsed.Invoke(3, std::vector<int32_t>{9}); // not a hint: nothing changes
    EXPECT_EQ(record->lettersOppened, 0);
    EXPECT_FALSE(record->isLettersRemoved);
    EXPECT_FALSE(record->revealedLettersIndex);

    UIManager::OnHintUsed.Invoke(0, std::vector<int32_t>{});
    UIManager::OnHintUsed.Invoke(1, std::vector<int32_t>{});
    UIManager::OnHintUsed.Invoke(2, std::vector<int32_t>{2, 0});
    EXPECT_EQ(record->lettersOppened, 1);
    EXPECT_TRUE(LevelManager::isLetterRemoved());
    EXPECT_EQ(record->revealedLettersIndex, (std::vector<int32_t>{2, 0}));
}

TEST_F(LevelState, ASolveCountAtTheTopOfItsRangeStaysThere) {
    DataManager* data = Boot();
    data->currentDir = "mixed";
    auto info = std::make_shared<LevelInfo>("mixed", 4);
    info->lettersOppened = std::numeric_limits<int32_t>::max(); // from an edited save file
    data->SaveGameState(info);
    StartLevel();
    UIManager::OnHintUsed.Invoke(0, std::vector<int32_t>{});
    EXPECT_EQ(info->lettersOppened, std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(Log::Contains("solve-the-puzzle count", LogLevel::Warning));
}

TEST_F(LevelState, SolvingPuzzleFiveStoresPuzzleSixWithoutHintStateAtOnce) {
    DataManager* data = BootAt(5);
    StartLevel();
    UIManager::OnHintUsed.Invoke(1, std::vector<int32_t>{});
    UIManager::OnHintUsed.Invoke(2, std::vector<int32_t>{1});
    UIManager::OnLevelComplete.Invoke();

    const LevelInfoRef stored = data->saveInstance()->GetDirectoryState("mixed");
    EXPECT_EQ(stored, LevelManager::infoTosave);
    EXPECT_EQ(stored->currentLevel, 6);
    EXPECT_FALSE(stored->isLettersRemoved);
    EXPECT_EQ(stored->lettersOppened, 0);
    EXPECT_FALSE(stored->revealedLettersIndex);
    EXPECT_TRUE(LevelManager::revealedLetterIndex.empty());
    const auto file = SaveJson();
    ASSERT_FALSE(file.is_null());
    ASSERT_EQ(file["levelsInfo"].size(), 1u);
    EXPECT_EQ(file["levelsInfo"][0]["currentLevel"], 6);
}

TEST_F(LevelState, PauseResumeQuitAndLeavingTheSceneEachWriteTheSaveFile) {
    BootAt(4);
    LevelManager* level = StartLevel();
    int writes = 0;
    LevelManager::OnDataSave.Add([&](LevelInfoRef) { ++writes; });
    auto written = [&] {
        const bool there = SaveText().has_value();
        std::filesystem::remove(SavePath());
        return there;
    };
    std::filesystem::remove(SavePath());
    Engine::Get().SetApplicationPaused(true);
    EXPECT_TRUE(written());
    Engine::Get().SetApplicationPaused(false);
    EXPECT_TRUE(written());
    EXPECT_EQ(writes, 2);

    GameObject::Destroy(level->gameObject());
    backend.Frame();
    EXPECT_TRUE(written());
    EXPECT_EQ(writes, 3);
    EXPECT_TRUE(LevelManager::OnLevelStart.Empty());
}

TEST_F(LevelState, FirstFrameAnnouncesTheLevelOnce) {
    BootAt(4);
    std::vector<int> announced;
    LevelManager::OnLevelStart.Add([&](LevelInfoRef record, GameType) { announced.push_back(record->currentLevel); });
    StartLevel();
    EXPECT_TRUE(announced.empty()); // not before the first frame
    backend.Frames(3);
    EXPECT_EQ(announced, (std::vector<int>{4}));
}

TEST_F(LevelState, WithoutTheDataServiceTheStartMenuErrorIsLoggedOnceAndNothingIsAnnounced) {
    int announced = 0;
    LevelManager::OnLevelStart.Add([&](LevelInfoRef, GameType) { ++announced; });
    Engine::RegisterScene("BareGameplay", [] { GameObject::Create("LevelManager")->AddComponent<LevelManager>(); });
    Engine::LoadSceneNow("BareGameplay");
    backend.Frames(3);
    EXPECT_EQ(Log::Count(LevelManager::kStartMenuError), 1);
    EXPECT_EQ(announced, 0);
}

TEST_F(LevelState, AnUnknownOrMissingCategoryPlaysTheFirstAndAFinishedOneSaysSo) {
    DataManager* data = Boot();
    data->currentDir = "";
    StartLevel();
    EXPECT_EQ(data->currentDir, "mixed");
    EXPECT_EQ(LevelManager::rightAnswer, "ice cream");

    Log::ClearTail();
    data->currentDir = "no-such";
    LevelManager::Initialize();
    EXPECT_TRUE(Log::Contains("There is no category \"no-such\""));
    EXPECT_EQ(data->currentDir, "mixed");

    data->SaveGameState(std::make_shared<LevelInfo>("mixed", 7));
    Log::ClearTail();
    LevelManager::Initialize();
    EXPECT_FALSE(LevelManager::IsLevelReady());
    EXPECT_TRUE(Log::Contains("has no puzzle 7 to play"));
    EXPECT_EQ(Log::Count(LevelManager::kStartMenuError), 0);
}
