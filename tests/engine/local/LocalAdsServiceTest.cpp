#include "engine/local/LocalAdsService.h"
#include "engine/local/RewardedVideoPlayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace pictavo {
namespace {

class LocalAdsServiceTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ads.RewardedVideoCompleted.Add([this](const std::string&, const std::string&) { ++completed; });
        ads.RewardedVideoSkipped.Add([this](const std::string&, const std::string&) { ++skipped; });
    }
    // The extra 0.05 s steps safely over the frame on which the delay runs out. A failed ASSERT in
    // a helper leaves just the helper, so the calling test goes on after it.
    void LoadVideo() {
        ads.LoadRewardedVideo();
        backend.Seconds(ads.settings().loadDelay + 0.05f);
        ASSERT_TRUE(ads.IsRewardedVideoReady());
    }
    // The video and the interstitial both name their button AdClose, so this serves either one,
    // and gives null when no ad is open. Look it up again for each ad, as the button goes away
    // with its ad.
    Button* CloseButton() const {
        auto* close = Engine::Get().PersistentRoot()->FindDeep("AdClose");
        return close ? close->GetComponent<Button>() : nullptr;
    }

    // Loads take 1 s, a video lasts 5 s and loads succeed. The waits in the tests, such as 1.05 s
    // and 5.2 s, are built on these numbers.
    LocalAdsService ads{LocalAdsSettings{1.f, 5.f, false}};
    int completed = 0;
    int skipped = 0;
};

TEST_F(LocalAdsServiceTest, ALoadBecomesReadyAfterTheLoadDelay) {
    ads.LoadRewardedVideo();
    ads.LoadInterstitial();
    EXPECT_FALSE(Engine::Get().IsIdle()) << "the loop keeps ticking while a load is pending";
    // 0.9 s is still short of the 1 s delay, and the further 0.15 s brings it to 1.05 s.
    backend.Seconds(0.9f);
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    EXPECT_FALSE(ads.IsInterstitialReady());
    backend.Seconds(0.15f);
    EXPECT_TRUE(ads.IsRewardedVideoReady());
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_TRUE(Engine::Get().IsIdle());
}

TEST_F(LocalAdsServiceTest, InitializingTheRuntimeLoadsOneAdOfEachKind) {
    EXPECT_FALSE(ads.IsInitialized());
    // No load is asked for here; Initialize must start both by itself.
    ads.Initialize();
    EXPECT_TRUE(ads.IsInitialized());
    backend.Seconds(1.05f);
    EXPECT_TRUE(ads.IsRewardedVideoReady());
    EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(LocalAdsServiceTest, FailingLoadsNeverMakeAnAdReadyAndShowNothing) {
    // The setting is read from the live service, so it can be changed after construction as long
    // as that happens before the load.
    ads.settings().failLoads = true;
    ads.LoadRewardedVideo();
    // Three times the load delay, so an ad that is merely late would show up too.
    backend.Seconds(3);
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    EXPECT_TRUE(Log::Contains("Ads: rewarded video failed to load", LogLevel::Warning));
    ads.ShowRewardedVideo();
    EXPECT_FALSE(ads.IsVideoShowing());
    EXPECT_TRUE(Log::Contains("Ads: no rewarded video ready; nothing shown"));
    // Showing without a ready ad raises neither event, so a caller can't count on one of them
    // arriving after every ShowRewardedVideo.
    EXPECT_EQ(completed + skipped, 0);
}

TEST_F(LocalAdsServiceTest, AVideoWatchedToTheEndCompletesOnceAndLeavesTheScreen) {
    LoadVideo();
    ads.ShowRewardedVideo();
    backend.Frame();
    ASSERT_TRUE(ads.IsVideoShowing());
    EXPECT_FALSE(ads.IsRewardedVideoReady()) << "a shown video is used up";
    EXPECT_FALSE(Engine::Get().IsIdle()) << "the countdown keeps the loop running";
    // The pointer is good only while the video is open; the last use is before the wait that ends
    // it.
    auto* countdown = Engine::Get().PersistentRoot()->FindDeep("Countdown")->GetComponent<Text>();
    EXPECT_EQ(countdown->text, "Reward in 5 s");
    backend.Seconds(2.5f);
    // About 2.5 s remain and the text rounds up, so it reads 3 and doesn't say 0 while time is
    // left.
    EXPECT_EQ(countdown->text, "Reward in 3 s");
    // The bar grows by its right anchor, as a share of the video: 2.5 / 5 = 0.5. The tolerance of
    // 0.02 is 0.1 s, room for the extra frame above.
    EXPECT_NEAR(ads.Player()->progressFill->anchorMax.x, 0.5f, 0.02f);
    EXPECT_EQ(completed, 0);
    backend.Seconds(2.6f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(skipped, 0);
    EXPECT_FALSE(ads.IsVideoShowing());
    // Another second after the end shows that the event isn't raised again.
    backend.Seconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Engine::Get().PersistentRoot()->FindDeep("AdRewardedVideo"), nullptr);
}

TEST_F(LocalAdsServiceTest, ClosingTheVideoEarlySkipsIt) {
    LoadVideo();
    ads.ShowRewardedVideo();
    // Half a second before the end is still early: there is no partial reward.
    backend.Seconds(4.5f);
    ASSERT_NE(CloseButton(), nullptr);
    CloseButton()->Click();
    // Runs past the 5 s mark, where a countdown that was still going would have raised completed
    // as well.
    backend.Seconds(2);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(ads.IsVideoShowing());
}

TEST_F(LocalAdsServiceTest, TheVideoCoversTheScreenAndTakesTheTapsMeantForTheScene) {
    auto* sceneButtonObject = GameObject::Create("SceneButton", Engine::Get().SceneRoot());
    // The button fills the whole scene, so any tap that gets through the video would hit it.
    sceneButtonObject->transform().Stretch();
    auto* sceneButton = sceneButtonObject->AddComponent<Button>();
    int sceneClicks = 0;
    sceneButton->onClick.Add([&] { ++sceneClicks; });
    LoadVideo();
    ads.ShowRewardedVideo();
    backend.Frame();
    // Pointer positions are in pixels, canvas positions times the canvas scale.
    const Vector2 middle = {300 * Engine::Get().CanvasScale(), 200 * Engine::Get().CanvasScale()};
    Engine::Get().PointerDown(middle);
    backend.Frame();
    Engine::Get().PointerUp(middle);
    backend.Frame();
    EXPECT_EQ(sceneClicks, 0);
    // A tap on the close button's place goes through the real input path.
    const Vector2 close = CloseButton()->gameObject()->transform().VisualRect().center();
    // Canvas y grows from the bottom and pointer y from the top, so y is flipped before scaling.
    // The tap above needs no flip because the scene button covers everything.
    const Vector2 px = {close.x * Engine::Get().CanvasScale(), (Engine::Get().CanvasSize().y - close.y) * Engine::Get().CanvasScale()};
    Engine::Get().PointerDown(px);
    backend.Frame();
    Engine::Get().PointerUp(px);
    backend.Frame();
    EXPECT_EQ(skipped, 1);
}

TEST_F(LocalAdsServiceTest, TheVideoSurvivesASceneChange) {
    Engine::RegisterScene("AdsTestScene", [] { GameObject::Create("Thing"); });
    LoadVideo();
    ads.ShowRewardedVideo();
    backend.Frame();
    // The load happens while the video is open; its countdown must go on and still give the
    // reward.
    Engine::LoadScene("AdsTestScene");
    backend.Seconds(5.2f);
    EXPECT_EQ(completed, 1);
}

TEST_F(LocalAdsServiceTest, TheBannerIsAStripAtTheBottomAndHides) {
    EXPECT_FALSE(ads.IsBannerShown());
    ads.ShowBanner();
    backend.Frame();
    EXPECT_TRUE(ads.IsBannerShown());
    auto* banner = Engine::Get().PersistentRoot()->FindDeep("AdBanner");
    ASSERT_NE(banner, nullptr);
    const Rect r = banner->transform().rect();
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.height, LocalAdsService::kBannerHeight);
    EXPECT_FLOAT_EQ(r.width, 600);
    EXPECT_EQ(banner->Find("Text")->GetComponent<Text>()->text, "Ad · Pictavo");
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerShown());
    ads.ShowBanner();
    EXPECT_TRUE(ads.IsBannerShown());
    // The same pointer proves that hiding keeps the object. Building a new one on each ShowBanner
    // would pile up banners under the persistent root.
    EXPECT_EQ(Engine::Get().PersistentRoot()->FindDeep("AdBanner"), banner) << "shown again, not made twice";
}

TEST_F(LocalAdsServiceTest, TheBannerStaysInsideTheSafeArea) {
    // Rect y is measured from the bottom, so 68 units are kept free below and 44 above. The
    // banner's y moves from 0 to 68.
    backend.platform.safeArea = {0, 68, 600, 1067 - 68 - 44}; // a home indicator at the bottom
    ads.ShowBanner();
    EXPECT_FLOAT_EQ(Engine::Get().PersistentRoot()->FindDeep("AdBanner")->transform().rect().y, 68);
}

TEST_F(LocalAdsServiceTest, AnInterstitialShowsOnlyWhenReadyAndLoadsTheNextAfterClosing) {
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.IsInterstitialShowing());
    ads.LoadInterstitial();
    backend.Seconds(1.1f);
    ads.ShowInterstitial();
    backend.Frame();
    ASSERT_TRUE(ads.IsInterstitialShowing());
    EXPECT_FALSE(ads.IsInterstitialReady());
    CloseButton()->Click();
    backend.Frame();
    EXPECT_FALSE(ads.IsInterstitialShowing());
    // Closing has started the next load with no call from the test, and 1.1 s is enough for its 1
    // s delay.
    backend.Seconds(1.1f);
    EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(LocalAdsServiceTest, AResetWorldDropsTheVideoWithoutARewardAndTheServiceCarriesOn) {
    LoadVideo();
    ads.ShowRewardedVideo();
    backend.Frame();
    // The reset destroys the player's objects without a close or an end. Neither event may follow,
    // and the service must notice that the video is gone or it would refuse the next one.
    Engine::Get().Reset();
    backend.Seconds(6);
    EXPECT_EQ(completed + skipped, 0);
    EXPECT_FALSE(ads.IsVideoShowing());
    LoadVideo();
    ads.ShowRewardedVideo();
    backend.Seconds(5.2f);
    // The handlers added in SetUp belong to the service, not to the engine's world, so they still
    // count after the reset.
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace pictavo
