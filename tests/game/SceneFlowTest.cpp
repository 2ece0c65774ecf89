// The privacy gate and the scene transitions of the menus, played on the real scenes.
#include "support/MenuFixture.h"

#include "engine/Prefs.h"
#include "game/data/DataManager.h"
#include "game/menus/MusicManager.h"
#include "game/menus/PrivacyPolicyManager.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class SceneFlowTest : public MenuFixture {};
} // namespace

TEST_F(SceneFlowTest, ThePrivacyGateShowsItsPanelOnlyWhileTheFlagIsOneOrAbsent) {
    struct Case {
        const char* what;
        std::optional<int> flag;
        bool panelShown;
        const char* sceneAfter;
    };
    const Case cases[] = {
        {"absent", std::nullopt, true, "PrivacyPolicy"},
        {"1", 1, true, "PrivacyPolicy"},
        {"0", 0, false, "StartMenu"},
        {"2", 2, false, "StartMenu"},
        {"-1", -1, false, "StartMenu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().Reset();
        PlayerPrefs::DeleteAll();
        if (c.flag) PlayerPrefs::SetInt("PRIVACYPPSKEY", *c.flag);
        Boot("PrivacyPolicy");
        Step();
        EXPECT_EQ(Engine::ActiveSceneName(), c.sceneAfter);
        if (c.panelShown) {
            EXPECT_TRUE(MustFind("PrivacyPolicy")->activeSelf());
        }
    }
}

TEST_F(SceneFlowTest, AcceptingStoresZeroAndOpensTheMenuAndARestartSkipsTheGate) {
    Boot("PrivacyPolicy");
    EXPECT_FALSE(PlayerPrefs::HasKey("PRIVACYPPSKEY"));
    Button* accept = ButtonOf("AcceptButton");
    accept->Click();
    // The load is requested first and happens at the end of the frame; the flag is stored at once.
    EXPECT_EQ(PlayerPrefs::GetInt("PRIVACYPPSKEY", 1), 0);
    EXPECT_EQ(Engine::ActiveSceneName(), "PrivacyPolicy");
    Step();
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");

    // A restart: a fresh world and preferences read again from the file.
    Engine::Get().Reset();
    PlayerPrefs::Reload();
    Boot("PrivacyPolicy");
    Step();
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
}

TEST_F(SceneFlowTest, EachPressOfViewOpensThePrivacyAddressOnceAndStaysOnTheGate) {
    Boot("PrivacyPolicy");
    for (int i = 0; i < 3; ++i) Click("ViewButton");
    // By default the policy is the game's own page, shipped in its assets.
    EXPECT_EQ(backend.platform.openedPages, std::vector<std::string>(3, "privacy.html"));
    EXPECT_TRUE(backend.platform.openedUrls.empty());
    EXPECT_TRUE(Files::Exists(Files::Combine(PICTAVO_ASSETS_DIR, "privacy.html")));
    EXPECT_EQ(Engine::ActiveSceneName(), "PrivacyPolicy");
    EXPECT_TRUE(MustFind("PrivacyPolicy")->activeSelf());
}

TEST_F(SceneFlowTest, ViewOpensAPublishersWebAddressAsItIsAndRefusesAnythingElse) {
    struct Case { const char* address; std::vector<std::string> urls, pages; };
    const Case cases[] = {
        {"https://publisher.example/privacy", {"https://publisher.example/privacy"}, {}},
        {"privacy.html", {}, {"privacy.html"}},
        {"javascript:alert(1)", {}, {}},
        {"file:///etc/passwd", {}, {}},
        {"../../etc/passwd", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Engine::Get().Reset();
        Log::ClearTail();
        backend.platform.openedUrls.clear();
        backend.platform.openedPages.clear();
        Boot("PrivacyPolicy");
        FindObjectOfType<PrivacyPolicyManager>()->PrivacyURL = c.address;
        Click("ViewButton");
        EXPECT_EQ(backend.platform.openedUrls, c.urls);
        EXPECT_EQ(backend.platform.openedPages, c.pages);
        EXPECT_EQ(Log::Contains("is neither an http(s) address nor a page of the game", LogLevel::Warning),
                  c.urls.empty() && c.pages.empty());
        EXPECT_EQ(Engine::ActiveSceneName(), "PrivacyPolicy");
    }
}

TEST_F(SceneFlowTest, PlayShowsTheCategoryListAndBackHidesItWithAClickEach) {
    PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    Boot("StartMenu");
    GameObject* list = MustFind("Directorys");
    EXPECT_FALSE(list->activeSelf());
    Click("PlayButton");
    EXPECT_TRUE(list->activeSelf());
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
    Click("Directorys/TopBar/BackButton");
    EXPECT_FALSE(list->activeSelf());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"blup", "blup"}));
}

TEST_F(SceneFlowTest, FromTheMenuToAPuzzleAndBack) {
    if (!Engine::HasScene("GameScene")) Engine::RegisterScene("GameScene", [] { GameObject::Create("Game"); });
    PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    Boot("StartMenu");
    Click("PlayButton");
    std::vector<GameObject*> cards = CardsOf(MustFind("Directorys/Scroll/Content"));
    ASSERT_FALSE(cards.empty());
    Click(cards[0]);
    EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    EXPECT_EQ(DataManager::Instance()->currentDir, "animals");

    // The current cell (puzzle 1 of a fresh save) opens the game.
    Click("GridLevel/ScrollView/Container/Level_1");
    EXPECT_EQ(Engine::ActiveSceneName(), "GameScene");
}

TEST_F(SceneFlowTest, TheGridsBackButtonReturnsToTheMenu) {
    PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    Boot("StartMenu");
    DataManager::Instance()->currentDir = "food";
    Engine::LoadSceneNow("PuzzlesScene");
    Step();
    Click("GridLevel/TopBar/BackButton");
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
    EXPECT_EQ(Sounds().back(), "blup");
}

TEST_F(SceneFlowTest, TheBackKeyLeavesNoScene) {
    PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    for (const char* scene : {"StartMenu", "PuzzlesScene"}) {
        SCOPED_TRACE(scene);
        Boot(scene);
        Engine::Get().KeyDown("escape");
        Step(2);
        EXPECT_EQ(Engine::ActiveSceneName(), scene);
    }
}

TEST_F(SceneFlowTest, PersistentServicesAreMadeOnceAndSurviveEveryLoad) {
    Boot("PrivacyPolicy");
    DataManager* data = DataManager::Instance();
    MusicManager* music = MusicManager::instance();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(music, nullptr);
    Click("AcceptButton");
    Click("PlayButton");
    Click(CardsOf(MustFind("Directorys/Scroll/Content"))[1]);
    EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    EXPECT_EQ(DataManager::Instance(), data);
    EXPECT_EQ(MusicManager::instance(), music);
    std::vector<DataManager*> all;
    Engine::Get().PersistentRoot()->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 1u);
}
