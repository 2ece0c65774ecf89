// Every popup and panel of the game opens the same way: its card grows and fades in along one curve,
// frame by frame, whichever screen it belongs to.
#include "game/support/GameSceneFixture.h"
#include "support/MenuFixture.h"

#include "engine/local/LocalAdsService.h"
#include "engine/local/LocalAlertService.h"
#include "engine/local/LocalRatingService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Motion.h"
#include "engine/ui/PopIn.h"
#include "game/data/DataManager.h"

#include <string>
#include <vector>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
struct Look {
    float scale;
    float alpha;
};
using Curve = std::vector<Look>;
constexpr int kFrames = 16; // past the 0.2 s of the opening at 60 frames a second

Look LookOf(const GameObject* card) { return {card->transform().localScale, card->transform().alpha}; }

// The card's look as the popup turns active and over the frames after.
Curve Opening(HeadlessBackend& backend, GameObject* popup, const GameObject* card) {
    popup->SetActive(false);
    backend.Frame();
    popup->SetActive(true);
    Curve curve{LookOf(card)};
    for (int i = 0; i < kFrames; ++i) {
        backend.Frame();
        curve.push_back(LookOf(card));
    }
    return curve;
}

// The same for an overlay that opens the moment it is made.
Curve OpeningOfNew(HeadlessBackend& backend, const char* overlay, const char* card) {
    GameObject* made = Engine::Get().PersistentRoot()->FindDeep(overlay);
    EXPECT_NE(made, nullptr) << overlay;
    if (!made) return {};
    const GameObject* body = made->Find(card);
    Curve curve{LookOf(body)};
    for (int i = 0; i < kFrames; ++i) {
        backend.Frame();
        curve.push_back(LookOf(body));
    }
    return curve;
}

// The pop-in on a bare object: the curve every popup must follow.
Curve Reference(HeadlessBackend& backend) {
    GameObject* popup = GameObject::Create("Reference", Engine::Get().SceneRoot());
    GameObject* card = GameObject::Create("Card", popup);
    PopIn::Attach(popup, card);
    Curve curve = Opening(backend, popup, card);
    GameObject::Destroy(popup);
    backend.Frame();
    return curve;
}

void ExpectSameCurve(const Curve& reference, const Curve& seen, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(seen.size(), reference.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].scale, reference[i].scale, 1e-4f) << "frame " << i;
        EXPECT_NEAR(seen[i].alpha, reference[i].alpha, 1e-4f) << "frame " << i;
    }
}

// The curve itself is a pop-in: small and clear at first, then whole.
void ExpectPopIn(const Curve& reference) {
    ASSERT_FALSE(reference.empty());
    EXPECT_NEAR(reference.front().scale, 0.9f, 1e-4f);
    EXPECT_NEAR(reference.front().alpha, 0.f, 1e-4f);
    EXPECT_GT(reference[3].scale, 0.9f);
    EXPECT_LT(reference[3].alpha, 1.f);
    EXPECT_NEAR(reference.back().scale, 1.f, 1e-4f);
    EXPECT_NEAR(reference.back().alpha, 1.f, 1e-4f);
}

class MenuPopIn : public MenuFixture {};
class GamePopIn : public GameSceneFixture {};
} // namespace

TEST_F(MenuPopIn, TheMenuPopupsTheShareAndDailyPanelsAndTheDesktopOverlaysOpenAlongOneCurve) {
    const Curve reference = Reference(backend);
    ExpectPopIn(reference);

    Files::SetStreamingAssetsPath(std::string(PICTAVO_TEST_DIR) + "/fixtures/catalogue");
    PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    Boot("StartMenu");
    struct Case {
        const char* popup;
        const char* card; // below the popup; empty for the popup itself
    };
    const Case menu[] = {
        {"Settings", "Card"},
        {"LanguagePopup", "Card"},
        {"Directorys", "Scroll"}, // its cards pop in over a background that covers the menu at once
        {"DailyRewardPanel", "Card"},
    };
    for (const auto& c : menu) {
        GameObject* popup = MustFind(c.popup);
        ASSERT_NE(popup, nullptr);
        const GameObject* card = *c.card ? popup->Find(c.card) : popup;
        ASSERT_NE(card, nullptr) << c.popup;
        ExpectSameCurve(reference, Opening(backend, popup, card), c.popup);
        popup->SetActive(false);
    }

    DataManager::Instance()->currentDir = "animals";
    Engine::LoadSceneNow("PuzzlesScene");
    Step();
    GameObject* share = MustFind("SharePanel");
    ASSERT_NE(share, nullptr);
    ExpectSameCurve(reference, Opening(backend, share, share->Find("Card")), "SharePanel");
    share->SetActive(false);

    LocalAlertService alerts;
    alerts.ShowAlert("Saving failed", "The disk is full");
    ExpectSameCurve(reference, OpeningOfNew(backend, "Alert", "Card"), "alert");
    LocalRatingService rating;
    rating.ShowRatingPrompt([](RatingAction) {});
    ExpectSameCurve(reference, OpeningOfNew(backend, "RatingDialog", "Card"), "rating prompt");
    LocalAdsService ads{LocalAdsSettings{0.f, 1.f, false}};
    ads.LoadInterstitial();
    ads.LoadRewardedVideo();
    backend.Seconds(0.1f);
    ads.ShowInterstitial();
    ExpectSameCurve(reference, OpeningOfNew(backend, "AdInterstitial", "Card"), "interstitial");
    Engine::Get().PersistentRoot()->FindDeep("AdInterstitial")->FindDeep("AdClose")->GetComponent<Button>()->Click();
    backend.Frame();
    ads.ShowRewardedVideo();
    ExpectSameCurve(reference, OpeningOfNew(backend, "AdRewardedVideo", "Clip"), "rewarded video");
}

TEST_F(GamePopIn, TheHintEarnCoinsAndLevelCompletePanelsOpenAlongTheSameCurve) {
    const Curve reference = Reference(backend);
    Open("animals", 1);
    Settle();
    struct Case {
        const char* what;
        GameObject* popup;
    };
    const Case cases[] = {
        {"hint", screen()->hintsPanel},
        {"earn coins", screen()->earnCoinsPanel},
        {"level complete", screen()->levelCompletePanel},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.popup, nullptr) << c.what;
        ExpectSameCurve(reference, Opening(backend, c.popup, c.popup->Find("Holder/Body")), c.what);
        c.popup->SetActive(false);
    }
}

TEST_F(MenuPopIn, WithReducedMotionAPopupIsWholeTheMomentItOpens) {
    PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    Boot("StartMenu");
    Motion::SetReduced(true);
    GameObject* settings = MustFind("Settings");
    const Curve seen = Opening(backend, settings, settings->Find("Card"));
    Motion::SetReduced(false);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_FLOAT_EQ(seen[i].scale, 1.f) << "frame " << i;
        EXPECT_FLOAT_EQ(seen[i].alpha, 1.f) << "frame " << i;
    }
    // The backdrop is dark at once too (#000000AA).
    settings->SetActive(false);
    Motion::SetReduced(true);
    settings->SetActive(true);
    EXPECT_GT(settings->GetComponent<Image>()->color.a, 0.6f);
    Motion::SetReduced(false);
}
