// Saving that fails (a full or read-only disk, the file-size limit) does not stop the game, but the
// player is told, once per run, that the progress will not outlast it. Nothing of the progress in
// memory is lost: once the disk takes writes again, the next save holds all of it.
#include "engine/local/Toast.h"
#include "engine/ui/Button.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/support/GameDataFixture.h"
#include "game/support/GameSceneFixture.h"
#include "support/BlockedFolder.h"

#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pictavo;

namespace {
constexpr const char* kNotice = "Progress can't be saved";

using pictavo::testing::BlockedFolder;

class SaveFailureNotice : public pictavo::testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        Install("english", "english.json");
    }
    static void RequestSave(const std::string& category, int level) {
        LevelManager::OnDataSave.Invoke(std::make_shared<LevelInfo>(category, level));
    }
    static int NoticesShown(const std::string& text = kNotice) { return Log::Count("Toast: " + text); }
};
} // namespace

TEST_F(SaveFailureNotice, AFailedSaveIsToldOnceAndTheProgressIsWrittenWhenTheDiskTakesItAgain) {
    struct Case {
        const char* what;
        std::function<std::function<void()>(const std::string& saveFile)> fail; // returns the undo
    };
    const Case cases[] = {
        {"a file where the data folder should be", [this](const std::string&) {
             auto blocked = std::make_shared<BlockedFolder>(dataDir);
             return std::function<void()>([blocked] { blocked->Unblock(); });
         }},
        {"a folder where the save file should be", [](const std::string& saveFile) {
             std::filesystem::remove(saveFile);
             std::filesystem::create_directories(saveFile + "/in-the-way");
             return std::function<void()>([saveFile] { std::filesystem::remove_all(saveFile); });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().Reset();
        Log::ClearTail();
        DataManager* data = Boot();
        data->EarnCoins(5);
        const auto undo = c.fail(SavePath());
        RequestSave("animals", 2);
        EXPECT_EQ(Toast::Current(), kNotice);
        RequestSave("food", 4);
        data->EarnCoins(1);
        Engine::Get().SetApplicationPaused(true);
        Engine::Get().SetApplicationPaused(false);
        EXPECT_EQ(NoticesShown(), 1) << "told once per run";
        EXPECT_TRUE(Log::Contains("The save file could not be written", LogLevel::Error));

        undo();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            EXPECT_FALSE(entry.path().extension() == ".tmp") << entry.path() << " was left behind";
        RequestSave("animals", 3);
        const auto file = SaveJson();
        ASSERT_FALSE(file.is_null());
        EXPECT_EQ(file["coinsCount"], 106);
        EXPECT_EQ(file["levelsInfo"].size(), 2u);
        EXPECT_EQ(data->saveInstance()->GetDirectoryState("food")->currentLevel, 4);
        EXPECT_EQ(NoticesShown(), 1);
        Files::Delete(SavePath());
    }
}

TEST_F(SaveFailureNotice, AReadOnlyDataFolderIsToldToo) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, whose writes a read-only folder does not stop";
    DataManager* data = Boot();
    ASSERT_EQ(::chmod(dataDir.c_str(), 0555), 0);
    RequestSave("animals", 2);
    ::chmod(dataDir.c_str(), 0755);
    EXPECT_EQ(Toast::Current(), kNotice);
    EXPECT_EQ(data->saveInstance()->GetDirectoryState("animals")->currentLevel, 2);
}

TEST_F(SaveFailureNotice, TheFileSizeLimitIsAFailedSaveNotTheEndOfTheGame) {
    DataManager* data = Boot();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        auto info = std::make_shared<LevelInfo>("animals", 2);
        info->revealedLettersIndex = std::vector<int32_t>(1000, 1); // a save of some kilobytes
        LevelManager::OnDataSave.Invoke(info);
        const bool told = Toast::Current() == kNotice;
        const bool kept = data->saveInstance()->GetDirectoryState("animals")->currentLevel == 2;
        ::_exit(told && kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the game was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save was not told, or the progress was lost";
}

TEST_F(SaveFailureNotice, TheNoticeIsInTheLanguagePlayed) {
    struct Case { const char* language; const char* notice; };
    const Case cases[] = {
        {"english", "Progress can't be saved"},
        {"spanish", "No se puede guardar el progreso"},
        {"turkish", "İlerleme kaydedilemiyor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Engine::Get().Reset();
        PlayShipped(c.language);
        Boot();
        BlockedFolder blocked(dataDir);
        RequestSave("animals", 2);
        EXPECT_EQ(Toast::Current(), c.notice);
    }
}

namespace {
class SaveFailureWhilePlaying : public pictavo::testing::GameSceneFixture {
protected:
    LevelCompletePanel* panel() const { return screen()->levelCompletePanel->GetComponent<LevelCompletePanel>(); }
};
} // namespace

TEST_F(SaveFailureWhilePlaying, TheCompletionRunsOnWithTheNoticeAndTheNextPuzzleFollows) {
    Open("animals", 1);
    const int start = data()->coins;
    BlockedFolder blocked(dataDir);
    Type("DOG"); // the completion saves the next puzzle: it cannot
    backend.Seconds(0.7f);
    ASSERT_TRUE(screen()->levelCompletePanel->activeSelf());
    EXPECT_EQ(Toast::Current(), kNotice);
    backend.Seconds(4);
    EXPECT_EQ(data()->coins, start + data()->defaultWinCoins) << "the coins land all the same";

    Tap(panel()->continueButton->gameObject());
    backend.Frame();
    EXPECT_EQ(Engine::ActiveSceneName(), "GameScene");
    EXPECT_EQ(LevelManager::rightAnswer, "elephant");
    Settle(); // the tiles are dealt
    Type("ELEPHANT");
    backend.Seconds(5);
    EXPECT_EQ(Log::Count(std::string("Toast: ") + kNotice), 1) << "told once per run";

    blocked.Unblock();
    Engine::Get().SetApplicationPaused(true);
    const auto file = SaveJson();
    ASSERT_FALSE(file.is_null());
    EXPECT_EQ(file["levelsInfo"][0]["currentLevel"], 3);
    EXPECT_EQ(file["coinsCount"], data()->coins);
}
