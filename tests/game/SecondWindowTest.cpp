// A second window (or tab) on the data folder of a game that is running: it opens on the first
// game's progress, says at once that nothing of it will be saved, plays on with the progress in
// memory, and leaves the first game's files as they were.
#include "engine/local/Toast.h"
#include "engine/ui/Button.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/support/GameDataFixture.h"
#include "game/support/GameSceneFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;

namespace {
constexpr const char* kNotice = DataManager::kSecondWindowNotice;
constexpr const char* kFirstGamesSave =
    R"({"coinsCount": 321, "levelsInfo": [{"directoryName": "animals", "currentLevel": 4}]})";
constexpr const char* kFirstGamesPrefs = R"({"VIBRATEPPSKEY": 1})";

int Told(const std::string& text) { return Log::Count("Toast: " + text); }

class SecondWindow : public pictavo::testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        Install("english", "english.json");
        ASSERT_TRUE(Files::WriteAtomic(SavePath(), kFirstGamesSave));
        ASSERT_TRUE(Files::WriteAtomic(PlayerPrefs::FilePath(), kFirstGamesPrefs));
        PlayerPrefs::Reload();
        Files::SetPersistentDataHeldElsewhere(true);
    }
};
} // namespace

TEST_F(SecondWindow, ItIsToldAsTheGameOpensAndNothingItDoesIsSaved) {
    DataManager* data = Boot();
    EXPECT_EQ(Toast::Current(), kNotice);
    EXPECT_EQ(data->coins, 321) << "the first game's progress is read";
    EXPECT_EQ(data->saveInstance()->GetDirectoryState("animals")->currentLevel, 4);

    LevelManager::OnDataSave.Invoke(std::make_shared<LevelInfo>("animals", 5));
    data->EarnCoins(50);
    data->SaveBalance();
    data->SetVibrate();
    Engine::Get().SetApplicationPaused(true);
    Engine::Get().SetApplicationPaused(false);
    EXPECT_EQ(data->saveInstance()->GetDirectoryState("animals")->currentLevel, 5) << "played on in memory";
    Engine::Get().Quit();

    EXPECT_EQ(SaveText(), kFirstGamesSave);
    EXPECT_EQ(Files::ReadAll(PlayerPrefs::FilePath()), kFirstGamesPrefs);
    EXPECT_EQ(Told(kNotice), 1) << "told once";
    EXPECT_EQ(Told(DataManager::kSaveFailedNotice), 0) << "not told as a broken disk";
    EXPECT_FALSE(Log::Contains("could not be written", LogLevel::Error));
}

TEST_F(SecondWindow, TheNoticeIsInTheLanguagePlayed) {
    struct Case { const char* language; const char* notice; };
    const Case cases[] = {
        {"english", "Pictavo is open in another window or tab: progress made here won't be saved"},
        {"spanish", "Pictavo está abierto en otra ventana o pestaña: lo que juegues aquí no se guardará"},
        {"german", "Pictavo ist in einem anderen Fenster oder Tab geöffnet: Was du hier spielst, wird nicht gespeichert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Engine::Get().Reset();
        PlayShipped(c.language);
        Boot();
        EXPECT_EQ(Toast::Current(), c.notice);
    }
}

namespace {
class SecondWindowPlaying : public pictavo::testing::GameSceneFixture {
protected:
    LevelCompletePanel* panel() const { return screen()->levelCompletePanel->GetComponent<LevelCompletePanel>(); }
};
} // namespace

// Played while the notice is up: the tiles deal, a puzzle is solved, the next one follows, and the
// data folder stays as the first game left it.
TEST_F(SecondWindowPlaying, APuzzleSolvedUnderTheNoticeGoesOnInMemoryOnly) {
    ASSERT_TRUE(Files::WriteAtomic(SavePath(), kFirstGamesSave));
    Files::SetPersistentDataHeldElsewhere(true);
    OpenDealing("animals", 1);
    EXPECT_EQ(Toast::Current(), kNotice) << "told while the tiles are dealt";
    Settle();
    const int start = data()->coins;
    Type("DOG");
    backend.Seconds(0.7f);
    ASSERT_TRUE(screen()->levelCompletePanel->activeSelf());
    backend.Seconds(4);
    EXPECT_EQ(data()->coins, start + data()->defaultWinCoins);
    Tap(panel()->continueButton->gameObject());
    backend.Frame();
    EXPECT_EQ(LevelManager::rightAnswer, "elephant");
    Engine::Get().SetApplicationPaused(true);

    EXPECT_EQ(Files::ReadAll(SavePath()), kFirstGamesSave);
    EXPECT_EQ(data()->saveInstance()->GetDirectoryState("animals")->currentLevel, 2);
    EXPECT_EQ(Told(kNotice), 1);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"saves.json"}) << "nothing else was written";
}
