// A scene change passes through black (out, then in) and nothing the player does meanwhile acts on
// the scene being left or twice on the next one.
#include "game/support/GameSceneFixture.h"
#include "support/MenuFixture.h"

#include "engine/Log.h"
#include "game/gameplay/LevelCompletePanel.h"

#include "engine/ui/Motion.h"
#include "game/data/DataManager.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class SceneFade : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Engine::Get().SetSceneFade(Engine::kDefaultSceneFade);
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
        UseCatalogue({{"animals", 1}, {"food", 2}});
    }
    // The category list of the main menu, open and settled.
    std::vector<GameObject*> OpenList() {
        Boot("StartMenu");
        if (GameObject* bonus = Find("DailyRewardPanel"); bonus && bonus->activeInHierarchy()) bonus->SetActive(false);
        Click("PlayButton");
        backend.Seconds(0.5f);
        return CardsOf(MustFind("Directorys/Scroll/Content"));
    }
    // The black drawn over the screen this frame, 0 when none.
    float DrawnBlack() {
        backend.Draw();
        float black = 0;
        for (const auto& call : backend.renderer.calls)
            if (call.kind == HeadlessRenderer::DrawCall::Fill && call.color.r == 0 && call.color.g == 0 && call.color.b == 0 &&
                call.rect.width >= Engine::Get().ScreenSize().x && call.rect.height >= Engine::Get().ScreenSize().y)
                black = call.color.a;
        return black;
    }
    // A press and release in one frame: a tap that would click were the screen not changing.
    void QuickTap(GameObject* object) {
        Engine::Get().Layout();
        const Rect r = object->transform().VisualRect();
        const Engine& e = Engine::Get();
        const Vector2 px{r.center().x * e.CanvasScale(), (e.CanvasSize().y - r.center().y) * e.CanvasScale()};
        Engine::Get().PointerDown(px);
        Engine::Get().PointerUp(px);
        backend.Frame();
    }
    int Blups() const {
        const auto sounds = Sounds();
        return int(std::count(sounds.begin(), sounds.end(), "blup"));
    }
};
} // namespace

TEST_F(SceneFade, TheScreenDarkensThenTheNextSceneLightensInAboutAFifthOfASecond) {
    auto cards = OpenList();
    cards[0]->GetComponent<Button>()->Click();
    struct Seen {
        std::string scene;
        float black;
    };
    std::vector<Seen> frames;
    for (int i = 0; i < 60 && (Engine::Get().IsFading() || frames.empty()); ++i) {
        backend.Frame();
        frames.push_back({Engine::ActiveSceneName(), DrawnBlack()});
    }
    ASSERT_FALSE(Engine::Get().IsFading());
    const auto firstNew = std::find_if(frames.begin(), frames.end(), [](const Seen& s) { return s.scene == "PuzzlesScene"; });
    ASSERT_NE(firstNew, frames.end()) << "the grid opens";
    const size_t out = size_t(firstNew - frames.begin());
    EXPECT_GE(out, 4u) << "the menu stays up while the screen darkens";
    EXPECT_GE(frames.size(), 10u);
    EXPECT_LE(frames.size(), 15u) << "about 0.2 s in all";
    for (size_t i = 1; i < out; ++i) EXPECT_GT(frames[i].black, frames[i - 1].black) << "darker each frame, " << i;
    EXPECT_GT(firstNew->black, 0.85f) << "the new scene first shows under (almost) full black";
    for (size_t i = out + 1; i < frames.size(); ++i) EXPECT_LT(frames[i].black, frames[i - 1].black) << "lighter, " << i;
    EXPECT_EQ(frames.back().black, 0.f);
    EXPECT_TRUE(Engine::Get().IsIdle());
}

TEST_F(SceneFade, TapsAndKeysWhileTheScreenDarkensAreDropped) {
    auto cards = OpenList();
    const int blupsBefore = Blups();
    cards[0]->GetComponent<Button>()->Click(); // "animals": its grid opens
    backend.Frame();
    ASSERT_TRUE(Engine::Get().IsFading());
    // On the way out: the same card again, the other card, and the back key.
    QuickTap(cards[0]);
    QuickTap(cards[1]);
    Engine::Get().KeyDown("escape");
    backend.Frame();
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu") << "still darkening";
    EXPECT_EQ(DataManager::Instance()->currentDir, "animals");
    backend.Seconds(0.5f);
    EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    EXPECT_EQ(DataManager::Instance()->currentDir, "animals");
    EXPECT_EQ(Blups(), blupsBefore + 1) << "one click sound: the card's, once";
}

TEST_F(SceneFade, APressBegunOnTheSceneLeftIsNoClickAndTheNextSceneTakesTapsWhileItLightens) {
    auto cards = OpenList();
    // A finger already down on the other card when the first one is tapped.
    Engine::Get().Layout();
    const Rect r = cards[1]->transform().VisualRect();
    const Engine& e = Engine::Get();
    const Vector2 px{r.center().x * e.CanvasScale(), (e.CanvasSize().y - r.center().y) * e.CanvasScale()};
    Engine::Get().PointerDown(px);
    backend.Frame();
    const int blupsBefore = Blups();
    cards[0]->GetComponent<Button>()->Click();
    backend.Frame();
    while (Engine::ActiveSceneName() != "PuzzlesScene" && Engine::Get().IsFading()) backend.Frame();
    ASSERT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    Engine::Get().PointerUp(px); // lifted over the grid: no click on anything
    backend.Frame();
    EXPECT_EQ(Blups(), blupsBefore + 1);
    ASSERT_TRUE(Engine::Get().IsFading()) << "the grid is still lightening";
    // The grid is up and takes a tap at once: its back button goes back to the menu.
    QuickTap(MustFind("GridLevel/TopBar/BackButton"));
    backend.Seconds(0.5f);
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
    EXPECT_EQ(Blups(), blupsBefore + 2);
}

TEST_F(SceneFade, WithReducedMotionTheSceneIsReplacedAtTheEndOfTheFrame) {
    auto cards = OpenList();
    Motion::SetReduced(true);
    cards[0]->GetComponent<Button>()->Click();
    backend.Frame();
    EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    EXPECT_FALSE(Engine::Get().IsFading());
    EXPECT_EQ(DrawnBlack(), 0.f);
}

// A returning player's launch: the privacy gate, already accepted, moves on to the menu in its first
// frame, and that frame shows the menu, with no black to fade in from; later changes still fade.
TEST_F(SceneFade, TheLaunchsFirstFrameShowsTheMenuWithNoFade) {
    Boot("PrivacyPolicy");
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
    EXPECT_FALSE(Engine::Get().IsFading());
    EXPECT_EQ(DrawnBlack(), 0.f);
    backend.Seconds(0.5f);
    Engine::LoadScene("PrivacyPolicy");
    backend.Frame();
    EXPECT_TRUE(Engine::Get().IsFading()) << "a change after the first frame fades as before";
}

namespace {
class ContinueFade : public GameSceneFixture {};
} // namespace

TEST_F(ContinueFade, ContinueTappedTwiceAsTheScreenDarkensMovesOnOnce) {
    Open("animals", 1); // dog
    Engine::Get().SetSceneFade(Engine::kDefaultSceneFade);
    Type("DOG");
    backend.Seconds(1.6f); // the completion, the panel and its pop-in
    auto* panel = screen()->levelCompletePanel->GetComponent<LevelCompletePanel>();
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    const int continues = DataManager::gameCount;
    const int loads = Log::Count("Scene loaded: GameScene");
    const int blups = Sounds("blup");
    const Vector2 at = CentreOf(panel->continueButton->gameObject());
    TapAt(backend, at);
    ASSERT_TRUE(Engine::Get().IsFading());
    TapAt(backend, at); // the same place again, the panel still on screen
    backend.Seconds(0.6f);
    EXPECT_EQ(DataManager::gameCount, continues + 1);
    EXPECT_EQ(Log::Count("Scene loaded: GameScene"), loads + 1);
    EXPECT_EQ(data()->saveInstance()->GetDirectoryState("animals")->currentLevel, 2);
    EXPECT_EQ(Sounds("blup"), blups + 1) << "the continue button's click, once";
}
