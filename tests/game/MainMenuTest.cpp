// The main menu: its coin label, the phone-services start-up, the music it unmutes, the wait for the
// sound service and clearing the save file.
#include "support/MenuFixture.h"

#include "engine/AudioSource.h"
#include "engine/Prefs.h"
#include "game/data/DataManager.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/MusicManager.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class MainMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    }
};
} // namespace

TEST_F(MainMenuTest, TheCoinLabelAbbreviatesThousands) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1K"}, {1999, "1K"}, {12000, "12K"}, {1000000, "1000K"}};
    for (const auto& [coins, shown] : cases) {
        SCOPED_TRACE(coins);
        Engine::Get().Reset();
        WriteSave(coins, {});
        Boot("StartMenu");
        EXPECT_EQ(TextOf("Menu/TopBar/CoinPill/Coins")->text, shown);
    }
    // A balance below 0 comes only from play (a save holding one reads as 0), and shows as it is.
    DataManager::Instance()->coins = -5;
    Engine::LoadSceneNow("StartMenu");
    Step();
    EXPECT_EQ(TextOf("Menu/TopBar/CoinPill/Coins")->text, "-5");
}

TEST_F(MainMenuTest, TheRuntimeAndNotificationsStartOnceWhenNotYetStarted) {
    // The headless backend's recording ads and notifications start not yet initialised.
    FakeAdsService& ads = backend.ads;
    FakeNotificationService& notifications = backend.notifications;
    Boot("StartMenu");
    EXPECT_EQ(ads.initializeCalls, 1);
    EXPECT_EQ(notifications.initializeCalls, 1);
    EXPECT_EQ(Log::Count("Runtime intialize called"), 1);

    Engine::LoadSceneNow("StartMenu");
    Step();
    EXPECT_EQ(ads.initializeCalls, 1) << "already running: nothing again";
    EXPECT_EQ(notifications.initializeCalls, 1);
    EXPECT_EQ(Log::Count("Runtime intialize called"), 1);
}

TEST_F(MainMenuTest, InitializeWaitsOneFrameAtATimeForTheSoundService) {
    // A menu on its own: no sound service anywhere yet.
    Engine::RegisterScene("MenuOnly", [] { GameObject::Create("MainMenu")->AddComponent<MainMenuManager>(); });
    Boot("MenuOnly");
    auto* menu = MustFind("MainMenu")->GetComponent<MainMenuManager>();
    Step(5);
    EXPECT_FALSE(menu->initialized());

    GameObject::Create("Sound")->AddComponent<MusicManager>();
    Step(); // the service starts and registers itself
    Step(); // the routine sees it
    EXPECT_TRUE(menu->initialized());
}

TEST_F(MainMenuTest, StartingTheMenuUnmutesTheMusicOnlyWhileTheMusicSwitchIsOn) {
    for (int musicSwitch : {1, 0}) {
        SCOPED_TRACE(musicSwitch);
        Engine::Get().Reset();
        PlayerPrefs::SetInt("Music", musicSwitch);
        Boot("StartMenu");
        AudioSource* player = MusicManager::instance()->musicPlayer;
        player->SetMute(true); // as the settings' privacy button leaves it
        Engine::LoadSceneNow("StartMenu");
        Step();
        EXPECT_EQ(player->mute(), musicSwitch == 0);
    }
}

TEST_F(MainMenuTest, ClearSavedDataDeletesTheFileAndKeepsTheProgressInMemory) {
    WriteSave(250, {{"animals", 4}});
    Boot("StartMenu");
    auto* menu = MustFind("MainMenu")->GetComponent<MainMenuManager>();
    menu->ClearSavedData();
    EXPECT_FALSE(Files::Exists(SavePath()));
    EXPECT_EQ(DataManager::Instance()->GetCoinsCount(), 250);
    menu->ClearSavedData(); // no file: nothing happens
    EXPECT_FALSE(Files::Exists(SavePath()));
}
