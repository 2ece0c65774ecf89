// Sharing and outreach on the real gameplay screen: the level-complete share pays once, the rating
// prompt and its answers, the in-game share button's slides and screenshot, and the reminders
// renewed at every puzzle start.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "game/common/GameConfig.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/services/GameplayShareBtn.h"
#include "game/services/NotificationManager.h"

using namespace pictavo;

namespace {
class Sharing : public pictavo::testing::GameSceneFixture {
protected:
    LevelCompletePanel* Solve() {
        Type("DOG");
        backend.Seconds(1.5f);
        return FindObjectOfType<LevelCompletePanel>();
    }
    GameplayShareBtn* ShareButton() const {
        std::vector<GameplayShareBtn*> found;
        Engine::Get().SceneRoot()->GetComponentsInChildren(found, true);
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(Sharing, SharingFromTheLevelCompletePanelPaysTheRewardOnceMore) {
    Open("animals", 1);
    const int coins = data()->GetCoinsCount();
    LevelCompletePanel* panel = Solve();
    ASSERT_NE(panel, nullptr);
    panel->ShareToDoubleCoins();
    EXPECT_FALSE(panel->doubleCoinButton->interactable);
    backend.Seconds(6);
    ASSERT_EQ(backend.share.shares.size(), 1u);
    EXPECT_EQ(backend.share.shares[0].screenshotName, "puzzleScreen");
    EXPECT_EQ(backend.share.shares[0].message.rfind("Just solved this tricky puzzle!\U0001F60E\n", 0), 0u);
    EXPECT_EQ(backend.share.shares[0].subject, "");
    EXPECT_FALSE(panel->shareButton->gameObject()->activeSelf()) << "the share can be used once";
    EXPECT_EQ(data()->GetCoinsCount(), coins + 2 * LevelManager::completeLvlCoins);
}

// Once its offer has gone (shared, or the coins doubled), the line saying what was paid takes its
// band: the card keeps its size, nothing of it moves, and the line sits where the offer was.
TEST_F(Sharing, ThePaidLineTakesTheOffersBandOnceTheOfferHasGone) {
    struct Case { const char* offer; bool share; };
    for (const Case c : {Case{"share", true}, Case{"double the coins", false}}) {
        SCOPED_TRACE(c.offer);
        Open("animals", 1);
        LevelCompletePanel* panel = Solve();
        ASSERT_NE(panel, nullptr);
        Engine::Get().Layout();
        GameObject* card = panel->continueButton->gameObject()->parent();
        const Rect before = card->transform().rect();
        Button* offer = c.share ? panel->shareButton : panel->doubleCoinButton;
        offer->gameObject()->SetActive(true);
        const Rect band = offer->transform().rect();
        if (c.share) panel->ShareToDoubleCoins();
        else EXPECT_TRUE(panel->TakeDoubleCoinsOffer());
        backend.Seconds(1);
        Engine::Get().Layout();
        ASSERT_FALSE(offer->gameObject()->activeSelf());
        ASSERT_TRUE(panel->paidNote->gameObject()->activeSelf());
        const Rect after = card->transform().rect();
        EXPECT_NEAR(after.height, before.height, 0.5f);
        EXPECT_NEAR(after.y, before.y, 0.5f);
        const Rect note = panel->paidNote->transform().rect();
        EXPECT_NEAR(note.y + note.height / 2, band.y + band.height / 2, 0.5f) << "in the offer's band";
    }
}

TEST_F(Sharing, TheRatingPromptComesAfterLevelOneAndItsAnswersGoWhereTheyShould) {
    backend.platform.platform = RuntimePlatform::Android;
    Open("animals", 1);
    LevelCompletePanel* panel = Solve();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(backend.rating.prompts, 0) << "not over the panel";
    panel->continueButton->Click();
    backend.Frames(2);
    ASSERT_EQ(backend.rating.prompts, 1) << "the next level (2) is even";
    ASSERT_TRUE(backend.rating.Choose(RatingAction::Rate));
    EXPECT_EQ(backend.platform.openedUrls, std::vector<std::string>{"market://details?id=" + GameConfig::Get().share.appId});
    EXPECT_TRUE(backend.rating.disabled) << "no further prompts";
    LevelCompletePanel::HandleRating(RatingAction::Feedback);
    EXPECT_EQ(backend.platform.openedUrls.back(), "mailto:" + GameConfig::Get().share.supportEmail);
}

TEST_F(Sharing, RefusingStopsThePromptsAndPostponingChangesNothing) {
    LevelCompletePanel::HandleRating(RatingAction::Postpone);
    EXPECT_FALSE(backend.rating.disabled);
    LevelCompletePanel::HandleRating(RatingAction::Refuse);
    EXPECT_TRUE(backend.rating.disabled);
    EXPECT_TRUE(backend.platform.openedUrls.empty());
}

TEST_F(Sharing, TheShareButtonSlidesInStaysHalfAsLongAndSharesOnlyOnceItIsOut) {
    Open("animals", 1);
    GameplayShareBtn* share = ShareButton();
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->gameObject()->activeSelf());
    EXPECT_EQ(share->transform().anchoredPosition, share->rightPosition);
    backend.Seconds(share->repeatTime + share->timeOfTravel + 0.2f);
    EXPECT_TRUE(share->isOnScreen);
    EXPECT_EQ(share->transform().anchoredPosition, share->leftPosition);
    // A tap slides it out from where it is; the screenshot waits until it has left.
    bool outWhenShot = false;
    backend.share.onShare = [&](const FakeShareService::Share&) {
        outWhenShot = share->transform().anchoredPosition == share->rightPosition;
    };
    share->GetComponent<Button>()->Click();
    backend.Seconds(share->timeOfTravel * 0.5f);
    EXPECT_TRUE(backend.share.shares.empty());
    backend.Seconds(share->timeOfTravel * 0.5f + 0.2f);
    ASSERT_EQ(backend.share.shares.size(), 1u);
    EXPECT_TRUE(outWhenShot);
    EXPECT_EQ(backend.share.shares[0].screenshotName, "gamplay");
    EXPECT_EQ(backend.share.shares[0].message, "Can you solve this tricky puzzle?");
}

// Parked, the in-game share button is wholly off the screen, whatever the card's size: a short
// screen shrinks the card, and a fixed park beside it would leave the button peeking in.
TEST_F(Sharing, TheParkedShareButtonIsOffTheScreenOnEveryScreenShape) {
    struct Case { const char* name; Vector2 pixels; };
    for (const Case c : {Case{"9:16", {1080, 1920}}, Case{"short", {600, 700}}, Case{"4:3", {1024, 768}}}) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        backend.SetScreen(c.pixels);
        Open("animals", 1);
        GameplayShareBtn* share = ShareButton();
        ASSERT_NE(share, nullptr);
        ASSERT_FALSE(share->isOnScreen);
        EXPECT_GE(share->transform().VisualRect().x, Engine::Get().CanvasSize().x) << "parked";
        // It still slides in to its place inside the card, and back out again.
        backend.Seconds(share->repeatTime + share->timeOfTravel + 0.2f);
        EXPECT_EQ(share->transform().anchoredPosition, share->leftPosition);
        EXPECT_LT(share->transform().VisualRect().x + share->transform().VisualRect().width, Engine::Get().CanvasSize().x);
        backend.Seconds(share->repeatTime * 0.5f + share->timeOfTravel + 0.2f);
        EXPECT_FALSE(share->isOnScreen);
        EXPECT_GE(share->transform().VisualRect().x, Engine::Get().CanvasSize().x) << "parked again";
    }
}

TEST_F(Sharing, ThreePuzzleStartsLeaveSixRemindersNamingTheLastAnswer) {
    Open("animals", 1);
    Reopen();
    Open("food", 5); // ice cream
    const auto pending = backend.notifications.Pending();
    ASSERT_EQ(pending.size(), 6u);
    EXPECT_EQ(pending[0].content.title, "Just Guessing");
    EXPECT_EQ(pending[0].content.body, "Have you tried Ice Cream \U0001F914");
    EXPECT_EQ(backend.notifications.cancelCalls, 3);
    for (const auto& n : pending) EXPECT_EQ(n.content.categoryId, "PictavoNotification");
}

// A puzzle start names its answer in the reminder as the language writes it: from the display form
// where the file gives one, else in sentence form ("Gato y ratón", never "Gato Y Ratón").
TEST_F(Sharing, APuzzleStartWritesTheReminderAnswerFromItsDisplayForm) {
    UseLanguageFile("spanish", R"({"tasksData": [{"name": "animals", "localizedName": "Animales", "gameType": 0,
        "orderNumber": 1, "Levels": [
            {"number": 1, "rightAnswer": "big ben", "displayAnswer": "Big Ben", "cost": 0},
            {"number": 2, "rightAnswer": "gato y ratón", "cost": 0}]}],
        "gameItems": [{"key": 66, "value": "¿Has probado {0}? 🤔"}],
        "randomLetters": ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "ñ", "o", "p",
                          "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "á", "é", "í", "ó", "ú"]})");
    const char* bodies[] = {"¿Has probado Big Ben? \U0001F914", "¿Has probado Gato y ratón? \U0001F914"};
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        Open("animals", level);
        const auto pending = backend.notifications.Pending();
        ASSERT_EQ(pending.size(), 6u);
        EXPECT_EQ(pending[0].content.body, bodies[level - 1]);
    }
}

TEST_F(Sharing, TheLevelCompletePanelEmptiesTheNotificationAnswer) {
    Open("animals", 1);
    EXPECT_EQ(DataManager::currentNotificationAnswer, "dog");
    Solve();
    EXPECT_EQ(DataManager::currentNotificationAnswer, "");
}
} // namespace
