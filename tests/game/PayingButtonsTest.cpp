// Every button that pays or spends coins, or asks for a rewarded video, acts once when two presses
// land in one frame (two fingers, or a tap and an Enter): the level-complete panel's Share and
// Double, the hint popup's Use and video, the earn-coins video and the daily bonus's Double; and a
// share asked for twice pays once.
#include "game/support/GameSceneFixture.h"
#include "support/MenuFixture.h"

#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "game/gameplay/HintPopup.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/services/AdsManager.h"
#include "game/services/CoinsPopup.h"
#include "game/services/DailyRewardManager.h"

#include <functional>

using namespace pictavo;
using pictavo::testing::CanvasToPixels;
using pictavo::testing::CentreOf;

namespace {
// Two fingers on `object`, pressed together and lifted together.
void TwoFingers(HeadlessBackend& backend, GameObject* object) {
    const Vector2 at = CanvasToPixels(CentreOf(object));
    Engine::Get().PointerDown(at, 0);
    Engine::Get().PointerDown(at, 1);
    backend.Frame();
    Engine::Get().PointerUp(at, 0);
    Engine::Get().PointerUp(at, 1);
    backend.Frame();
}

class PayingButtons : public pictavo::testing::GameSceneFixture {
protected:
    // "dog" solved with 100 coins; the panel offers `share` or Double (it picks one by chance).
    LevelCompletePanel* Solved(bool share) {
        Open("animals", 1);
        SetCoins(100);
        Type("DOG");
        backend.Seconds(1.2f);
        auto* panel = FindObjectOfType<LevelCompletePanel>();
        if (!panel) return nullptr;
        panel->shareButton->gameObject()->SetActive(share);
        panel->doubleCoinButton->gameObject()->SetActive(!share);
        backend.Frame();
        return panel;
    }
    HintPopup* OpenHint(int hint) {
        Tap(screen()->buttons[size_t(hint)]->gameObject());
        backend.Seconds(0.3f); // the popup pops in
        return screen()->hintsPanel->GetComponent<HintPopup>();
    }
    CoinsPopup* OpenEarnCoins() {
        Tap(screen()->earnCoins->gameObject());
        backend.Seconds(0.3f);
        return screen()->earnCoinsPanel->GetComponent<CoinsPopup>();
    }
    // A tap on `button` whose release comes with an Enter (the popup's primary button).
    void TapAndEnter(Button* button) {
        const Vector2 at = CanvasToPixels(CentreOf(button->gameObject()));
        Engine::Get().PointerDown(at);
        backend.Frame();
        Engine::Get().PointerUp(at);
        Engine::Get().KeyDown("return");
        backend.Frame();
    }
};
} // namespace

TEST_F(PayingButtons, TwoPressesInOneFrameActOnce) {
    Open("animals", 1);
    const int reward = data()->defaultWinCoins;
    const int price = data()->hintsCost[2];
    const int earned = AdsManager::Instance()->earnCoinsReward;
    struct Case {
        const char* what;
        std::function<void()> press;
        int paid;   // coins the balance gains (or loses), once everything has landed
        int videos; // rewarded videos asked for
        size_t shares = 0;
    };
    const Case cases[] = {
        {"Share, two fingers", [this] { TwoFingers(backend, Solved(true)->shareButton->gameObject()); }, 2 * reward, 0, 1},
        {"Share, asked twice in code", [this] {
             LevelCompletePanel* panel = Solved(true);
             panel->ShareToDoubleCoins();
             panel->ShareToDoubleCoins();
             backend.Frame();
         }, 2 * reward, 0, 1},
        {"Double, two fingers", [this] { TwoFingers(backend, Solved(false)->doubleCoinButton->gameObject()); },
         2 * reward, 1},
        {"Use, two fingers", [this] { TwoFingers(backend, OpenHint(2)->hintButton->gameObject()); }, -price, 0},
        {"Use, a tap and an Enter", [this] { TapAndEnter(OpenHint(2)->hintButton); }, -price, 0},
        {"a hint's video, two fingers", [this] { TwoFingers(backend, OpenHint(2)->watchAd->gameObject()); }, 0, 1},
        {"the free coins' video, two fingers", [this] { TwoFingers(backend, OpenEarnCoins()->watchAd->gameObject()); },
         earned, 1},
        {"the free coins' video, a tap and an Enter", [this] { TapAndEnter(OpenEarnCoins()->watchAd); }, earned, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open("animals", 1); // dog
        SetCoins(100);
        const size_t shares = backend.share.shares.size();
        const int videos = backend.ads.rewardedShowCalls;
        c.press();
        EXPECT_EQ(backend.ads.rewardedShowCalls - videos, c.videos);
        EXPECT_TRUE(backend.alert.alerts.empty()) << "\"" << backend.alert.alerts.front().title << "\" over the video";
        if (backend.ads.videoPlaying) backend.ads.CompleteVideo();
        backend.Seconds(5); // every coin lands
        EXPECT_EQ(data()->coins, 100 + c.paid);
        EXPECT_EQ(backend.share.shares.size() - shares, c.shares);
        backend.alert.alerts.clear();
    }
}

namespace {
class DailyDouble : public pictavo::testing::MenuFixture {
protected:
    void TearDown() override {
        Clock::Unfreeze();
        MenuFixture::TearDown();
    }
};
} // namespace

// The daily bonus's Double, a day after the first launch, while its panel greets the menu.
TEST_F(DailyDouble, TwoFingersOnDoubleAskForOneVideoAndItPaysOnce) {
    using namespace std::chrono;
    PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    const Clock::TimePoint t0{seconds(1'700'000'000)};
    for (const Clock::TimePoint at : {t0, t0 + hours(24) + minutes(5)}) {
        Engine::Get().Reset();
        Clock::Freeze(at);
        Boot("StartMenu");
        Step();
    }
    ASSERT_TRUE(MustFind("DailyReward/DailyRewardPanel")->activeInHierarchy());
    backend.Seconds(0.5f); // the panel pops in
    const int coins = DataManager::Instance()->GetCoinsCount();
    TwoFingers(backend, MustFind("DailyRewardPanel/Card/DoubleButton"));
    EXPECT_EQ(backend.ads.rewardedShowCalls, 1);
    EXPECT_TRUE(backend.alert.alerts.empty());
    backend.ads.CompleteVideo();
    EXPECT_EQ(DataManager::Instance()->GetCoinsCount(), coins + DailyRewardManager::RewardFor(2));
}
