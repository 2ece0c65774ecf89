// The hint bar explains itself: a caption under each hint in the played language, price badges that
// grey while the balance is short of them, and a hint popup that says what its hint does and, while
// the coins are short, how many are missing, with the free video as its main button.
#include "game/support/GameSceneFixture.h"

#include "engine/local/Toast.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/gameplay/HintPopup.h"
#include "game/services/AdsManager.h"

#include <algorithm>

using namespace pictavo;

namespace {
struct Case {
    const char* language;
    const char* reveal;
    const char* remove;
    const char* solve;
    const char* missing20; // twenty coins missing
    const char* revealDoes;
    const char* freeVideo;
};

// The game's own language files: the captions and the message are the shipped labels.
class HintBarFixture : public pictavo::testing::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Files::SetStreamingAssetsPath(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets");
    }
    HintPopup* popup() const { return screen()->hintsPanel->GetComponent<HintPopup>(); }
    std::string Caption(int hint) const {
        const GameObject* caption = screen()->buttons[size_t(hint)]->gameObject()->FindDeep("Caption");
        const Text* label = caption ? caption->GetComponent<Text>() : nullptr;
        return label ? label->text : "(no caption)";
    }
    // The badge reads as short of coins: its amount and every picture in it greyed.
    bool Greyed(int hint) const {
        const Text* amount = screen()->hintPrices[size_t(hint)];
        std::vector<Image*> pictures;
        amount->gameObject()->parent()->GetComponentsInChildren(pictures);
        const bool allGrey = std::all_of(pictures.begin(), pictures.end(),
                                         [&](const Image* p) { return p->color == screen()->shortPriceTint; });
        const bool allNormal = std::all_of(pictures.begin(), pictures.end(),
                                           [](const Image* p) { return p->color == Color::White(); });
        EXPECT_FALSE(pictures.empty());
        EXPECT_TRUE(allGrey || allNormal) << "a badge is greyed whole or not at all";
        EXPECT_EQ(amount->color == screen()->shortPriceText, allGrey);
        return allGrey;
    }
    int Price(int hint) const { return data()->HintPrice(hint); }
    void TryToBuy(int hint) {
        Tap(screen()->buttons[size_t(hint)]->gameObject());
        backend.Seconds(0.3f); // the popup pops in
        Tap(popup()->hintButton->gameObject());
    }
    bool MessageShown() const { return popup()->shortMessage->gameObject()->activeInHierarchy(); }
    void WatchCoinsVideo() {
        backend.ads.rewardedReady = true;
        AdsManager::Instance()->ShowRewardVideoAd(AdCallType::EARN_COINS);
        backend.ads.CompleteVideo();
    }
};

class HintBarLanguages : public HintBarFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(HintBarLanguages, CaptionsAndThePopupsLinesAreInThePlayedLanguage) {
    const Case& c = GetParam();
    PlayIn(c.language);
    Open("animals", 1);
    EXPECT_EQ(Caption(2), c.reveal);
    EXPECT_EQ(Caption(1), c.remove);
    EXPECT_EQ(Caption(0), c.solve);
    EXPECT_EQ(screen()->earnCoins->gameObject()->FindDeep("Caption"), nullptr); // its badge says "+25"

    SetCoins(Price(2) - 20);
    TryToBuy(2);
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(popup()->shortMessage->text, c.missing20);
    EXPECT_EQ(popup()->doesText->text, c.revealDoes);
    EXPECT_EQ(popup()->videoText->text, c.freeVideo);
}

INSTANTIATE_TEST_SUITE_P(Languages, HintBarLanguages,
                         ::testing::Values(Case{"english", "Reveal", "Remove", "Solve", "You need 20 more coins",
                                                "Puts one right letter in its place", "Watch a video: free"},
                                           Case{"german", "Aufdecken", "Entfernen", "Lösen", "Dir fehlen noch 20 Münzen",
                                                "Setzt einen richtigen Buchstaben an seinen Platz", "Gratis mit Video"},
                                           Case{"turkish", "Göster", "Kaldır", "Çöz", "20 altın daha gerekiyor",
                                                "Doğru bir harfi yerine koyar", "Video izle: ücretsiz"}),
                         [](const auto& info) { return std::string(info.param.language); });

class HintBar : public HintBarFixture {};

// Each hint, by index, on the bar (left to right: cheapest first) and in its popup, in English.
TEST_F(HintBar, EachHintHasItsButtonPictureCaptionTitleAndPrice) {
    struct Hint {
        const char* button;
        const char* caption;
        const char* title;
        const char* picture;
        int price;
    };
    const Hint hints[] = {{"SolvePuzzle", "Solve", "SOLVE PUZZLE", "Hints/solve_puzzle", 60},
                          {"RemoveLetters", "Remove", "REMOVE LETTERS", "Hints/remove_letters", 30},
                          {"RevealLetter", "Reveal", "REVEAL LETTER", "Hints/reveal_letter", 20}};
    Open("animals", 1);
    ASSERT_EQ(screen()->buttons.size(), std::size(hints));
    const auto& bar = Find("HintBar")->children();
    for (size_t i = 0; i < std::size(hints); ++i) {
        SCOPED_TRACE(hints[i].button);
        const Hint& h = hints[i];
        GameObject* button = screen()->buttons[i]->gameObject();
        EXPECT_EQ(button->name, h.button);
        EXPECT_EQ(bar[std::size(hints) - 1 - i].get(), button);
        EXPECT_EQ(Caption(int(i)), h.caption);
        EXPECT_EQ(button->FindDeep("Picture")->GetComponent<Image>()->sprite, Resources::LoadTexture(h.picture));
        EXPECT_EQ(Price(int(i)), h.price);
        EXPECT_EQ(screen()->hintPrices[i]->text, std::to_string(h.price));
        Tap(button);
        backend.Seconds(0.3f);
        ASSERT_TRUE(popup()->gameObject()->activeInHierarchy());
        EXPECT_EQ(popup()->index, int(i));
        EXPECT_EQ(popup()->hintText->text, h.title);
        EXPECT_EQ(popup()->hintImage->sprite, Resources::LoadTexture(h.picture));
        EXPECT_EQ(popup()->coinText->text, "USE " + std::to_string(h.price));
        Tap(popup()->close->gameObject());
        backend.Seconds(0.3f);
    }
}

// The price badge overlaps the lower edge of each button's face: the picture keeps above it, so no
// part of the magnifier, the broom, the bulb or the bag is hidden under it.
TEST_F(HintBar, NoPictureLiesUnderItsPriceBadge) {
    Open("animals", 1);
    std::vector<Button*> buttons(screen()->buttons.begin(), screen()->buttons.end());
    buttons.push_back(screen()->earnCoins);
    for (Button* button : buttons) {
        SCOPED_TRACE(button->gameObject()->name);
        const Rect picture = button->gameObject()->FindDeep("Picture")->transform().VisualRect();
        const Rect badge = button->gameObject()->FindDeep("Badge")->transform().VisualRect();
        EXPECT_GT(picture.height, 40);
        EXPECT_GE(picture.y, badge.y + badge.height) << "the picture starts above the badge";
    }
}

TEST_F(HintBar, ABadgeGreysWhileTheBalanceIsShortAndClearsAsTheFlyingCoinsLand) {
    Open("animals", 1);
    ASSERT_LT(Price(2), Price(0));
    SetCoins(Price(2) - 3);
    backend.Frame();
    EXPECT_TRUE(Greyed(2));
    EXPECT_TRUE(Greyed(0));

    screen()->RewardEarnCoin(5); // coins credit one by one as they land on the counter
    bool clearedInTime = true;
    for (int i = 0; i < 300 && data()->coins < Price(2) + 2; ++i) {
        const bool shortBefore = data()->coins < Price(2);
        backend.Frame();
        // The frame after the balance reached the price, the badge is back to normal.
        if (!shortBefore) clearedInTime = clearedInTime && !Greyed(2);
        if (shortBefore && data()->coins < Price(2)) clearedInTime = clearedInTime && Greyed(2);
    }
    EXPECT_TRUE(clearedInTime);
    EXPECT_EQ(data()->coins, Price(2) + 2);
    backend.Frame();
    EXPECT_FALSE(Greyed(2));
    EXPECT_TRUE(Greyed(0));

    // Exactly the price is enough; spending it greys the badge again.
    SetCoins(Price(2));
    backend.Frame();
    EXPECT_FALSE(Greyed(2));
    TryToBuy(2);
    backend.Frame();
    EXPECT_EQ(data()->coins, 0);
    EXPECT_TRUE(Greyed(2));
}

// The hint popup is up and the board is busy with its own things: a video's coins still clear the
// badges behind it.
TEST_F(HintBar, AVideoRewardWatchedWhileThePopupIsUpClearsTheBadges) {
    Open("animals", 1);
    SetCoins(Price(0) - 1);
    TryToBuy(0);
    ASSERT_TRUE(screen()->hintsPanel->activeSelf());
    backend.Frame();
    EXPECT_TRUE(Greyed(0));
    WatchCoinsVideo();
    backend.Seconds(3); // the flight lands
    ASSERT_GE(data()->coins, Price(0));
    EXPECT_TRUE(screen()->hintsPanel->activeSelf());
    EXPECT_FALSE(Greyed(0));
    EXPECT_FALSE(Greyed(1));
    EXPECT_FALSE(Greyed(2));
}

// Each card says in one line what its hint does; while the coins are short the free video is the
// main button (gold, on top, Enter's), the price a plain button under it, and a line says how many
// coins are missing. Coins that land while the card is up turn it back; a tap on the short price
// nudges the video and vibrates, and the line never piles up.
TEST_F(HintBar, AShortBalanceMakesTheFreeVideoTheMainButtonAndSaysWhatIsMissing) {
    const char* does[] = {"Fills in the whole answer", "Takes away letters that aren't in the answer",
                          "Puts one right letter in its place"};
    Open("animals", 1);
    const auto top = [](Button* b) { return -b->transform().anchoredPosition.y; };
    const auto fill = [](Button* b) { return b->gameObject()->Find("Body")->GetComponent<Image>()->color; };
    const auto primary = [this] { return popup()->gameObject()->GetComponent<FocusScope>()->primary.get(); };
    for (int hint = 0; hint < kHintCount; ++hint) {
        SCOPED_TRACE(hint);
        SetCoins(Price(hint) - 7);
        Tap(screen()->buttons[size_t(hint)]->gameObject());
        backend.Seconds(0.3f);
        EXPECT_EQ(popup()->doesText->text, does[hint]);
        EXPECT_TRUE(popup()->ShortOfCoins());
        ASSERT_TRUE(MessageShown());
        EXPECT_EQ(popup()->shortMessage->text, "You need 7 more coins");
        EXPECT_EQ(popup()->videoText->text, "Watch a video: free");
        EXPECT_LT(top(popup()->watchAd), top(popup()->hintButton)) << "the video first";
        EXPECT_EQ(fill(popup()->watchAd), popup()->mainLook.fill);
        EXPECT_NE(fill(popup()->hintButton), popup()->mainLook.fill) << "the price it cannot pay is not the gold button";
        EXPECT_EQ(primary(), popup()->watchAd);
        Tap(popup()->close->gameObject());
        backend.Seconds(0.3f);

        SetCoins(Price(hint));
        Tap(screen()->buttons[size_t(hint)]->gameObject());
        backend.Seconds(0.3f);
        EXPECT_FALSE(popup()->ShortOfCoins());
        EXPECT_FALSE(MessageShown());
        EXPECT_EQ(popup()->videoText->text, "Watch video");
        EXPECT_LT(top(popup()->hintButton), top(popup()->watchAd)) << "the price first";
        EXPECT_EQ(fill(popup()->hintButton), popup()->mainLook.fill);
        EXPECT_EQ(primary(), popup()->hintButton);
        Tap(popup()->close->gameObject());
        backend.Seconds(0.3f);
    }

    // Short, tapped anyway, twice: the video is nudged, one line stays, nothing goes to a toast.
    SetCoins(Price(2) - 1);
    const GameObject* body = popup()->shortMessage->gameObject()->parent();
    const auto messages = [&] {
        return std::count_if(body->children().begin(), body->children().end(),
                             [](const auto& child) { return child->name == "NotEnoughCoins"; });
    };
    TryToBuy(2);
    ASSERT_TRUE(MessageShown());
    EXPECT_TRUE(Tween::IsTweening(popup()->watchAd->gameObject()));
    EXPECT_EQ(backend.vibration.effects, std::vector<int>{1});
    Tap(popup()->hintButton->gameObject());
    backend.Seconds(3.0f);
    EXPECT_TRUE(MessageShown()) << "it stays while the coins are short";
    EXPECT_EQ(messages(), 1);
    EXPECT_TRUE(Toast::Current().empty());
    EXPECT_EQ(data()->coins, Price(2) - 1);

    // A coin lands while the card is up: it turns to the price at once, and Use buys.
    screen()->RewardEarnCoin(1);
    for (int i = 0; i < 300 && data()->coins < Price(2); ++i) backend.Frame();
    backend.Frame();
    EXPECT_FALSE(MessageShown());
    EXPECT_EQ(primary(), popup()->hintButton);
    Tap(popup()->hintButton->gameObject());
    EXPECT_FALSE(screen()->hintsPanel->activeSelf());
    EXPECT_EQ(data()->coins, 0);
}
} // namespace
