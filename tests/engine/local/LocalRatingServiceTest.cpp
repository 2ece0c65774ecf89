/*
 * Drives the rating prompt as a player would: solved puzzles are counted, the dialog is opened,
 * and a button or key picks the choice handed to the callback. Dialogs hang under the engine's
 * persistent root, so the tests look them up there by name. The pacing state is kept in
 * PlayerPrefs, so a restart is played by reloading the preferences and asking a newly made
 * service. The text lookup and the clock are shared, so a test that sets one puts it back at its
 * end.
 */
#include "engine/local/LocalRatingService.h"
#include "engine/local/LocalTexts.h"

#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace pictavo {
namespace {

class LocalRatingServiceTest : public testing::EngineFixture {
protected:
    Button* ButtonNamed(const std::string& name) const {
        auto* object = Engine::Get().PersistentRoot()->FindDeep(name);
        return object ? object->GetComponent<Button>() : nullptr;
    }
    LocalRatingService rating;
};

TEST_F(LocalRatingServiceTest, EachButtonGivesItsChoiceAndClosesTheDialog) {
    const std::pair<const char*, RatingAction> cases[] = {
        {"RateButton", RatingAction::Rate},
        {"LaterButton", RatingAction::Postpone},
        {"NeverButton", RatingAction::Refuse},
        {"FeedbackButton", RatingAction::Feedback},
    };
    // The prompt opens four times in a row with no puzzle solved, so ShowRatingPrompt does not
    // hold back for the pacing; that is for the caller to ask through CanRequestRating.
    for (const auto& [name, action] : cases) {
        std::vector<RatingAction> got;
        rating.ShowRatingPrompt([&](RatingAction a) { got.push_back(a); });
        backend.Frame();
        ASSERT_TRUE(LocalRatingService::IsPromptOpen());
        ButtonNamed(name)->Click();
        backend.Frame();
        EXPECT_EQ(got, std::vector<RatingAction>{action}) << name;
        EXPECT_FALSE(LocalRatingService::IsPromptOpen());
    }
}

TEST_F(LocalRatingServiceTest, ShowsTheGamesWords) {
    // Only two keys are answered. For the others nullopt makes the service fall back to its
    // built-in English, which is why the postpone button still reads Later.
    LocalTexts::SetLookup([](std::string_view key) -> std::optional<std::string> {
        if (key == "rate_text") return std::string("¿Te gusta Pictavo?");
        if (key == "never") return std::string("Nunca");
        return std::nullopt;
    });
    rating.ShowRatingPrompt([](RatingAction) {});
    backend.Frame();
    EXPECT_EQ(Engine::Get().PersistentRoot()->FindDeep("RatingDialog")->FindDeep("Text")->GetComponent<Text>()->text, "¿Te gusta Pictavo?");
    EXPECT_EQ(ButtonNamed("NeverButton")->gameObject()->FindDeep("Text")->GetComponent<Text>()->text, "Nunca");
    EXPECT_EQ(ButtonNamed("LaterButton")->gameObject()->FindDeep("Text")->GetComponent<Text>()->text, "Later");
    LocalTexts::SetLookup({});
}

TEST_F(LocalRatingServiceTest, NoMoreRequestsHoldsAcrossRestarts) {
    for (int i = 0; i < LocalRatingService::kMinSolved; ++i) rating.NotePuzzleSolved();
    EXPECT_TRUE(rating.CanRequestRating());
    rating.DisableRating();
    EXPECT_FALSE(rating.CanRequestRating());
    // Reload makes the next read come from the stored file, so the fresh service below can know of
    // the refusal only if DisableRating saved it.
    PlayerPrefs::Reload();
    EXPECT_FALSE(LocalRatingService().CanRequestRating());
    EXPECT_EQ(PlayerPrefs::GetInt(LocalRatingService::kDisabledKey), 1);
}

TEST_F(LocalRatingServiceTest, ASecondPromptWhileOneIsOpenIsNotStacked) {
    int calls = 0;
    rating.ShowRatingPrompt([&](RatingAction) { ++calls; });
    // The two callbacks add different amounts so the total tells which ran: 1 means the first
    // alone, 10 the second alone and 11 both.
    rating.ShowRatingPrompt([&](RatingAction) { calls += 10; });
    backend.Frame();
    int dialogs = 0;
    for (const auto& child : Engine::Get().PersistentRoot()->children()) dialogs += child->name == "RatingDialog";
    EXPECT_EQ(dialogs, 1);
    ButtonNamed("LaterButton")->Click();
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalRatingServiceTest, OnTheKeyboardEscapeIsLaterAndEnterRatesOnlyFromTheRing) {
    std::vector<RatingAction> got;
    rating.ShowRatingPrompt([&](RatingAction a) { got.push_back(a); });
    backend.Frame();
    // The ring is not shown yet, so Enter has nothing to press. Tab brings it up on RateButton,
    // and only then does Enter choose.
    Engine::Get().KeyDown("return");
    backend.Frame();
    EXPECT_TRUE(got.empty()) << "a stray Enter does not rate";
    Engine::Get().KeyDown("tab");
    Engine::Get().KeyDown("return");
    backend.Frame();
    EXPECT_EQ(got, std::vector<RatingAction>{RatingAction::Rate}) << "the ring starts on Rate";
    rating.ShowRatingPrompt([&](RatingAction a) { got.push_back(a); });
    backend.Frame();
    Engine::Get().KeyDown("escape");
    backend.Frame();
    EXPECT_EQ(got.back(), RatingAction::Postpone);
    EXPECT_FALSE(LocalRatingService::IsPromptOpen());
}

// The pacing a player puts up with: from the tenth solved puzzle, a day between prompts by the game's
// clock (which --clock-offset and the tests move), and a restart forgets none of it.
TEST_F(LocalRatingServiceTest, AllowedFromTheTenthSolvedPuzzleAndADayAfterTheLastPrompt) {
    using namespace std::chrono;
    const Clock::TimePoint start{seconds(1'800'000'000)};
    Clock::Freeze(start);
    for (int i = 1; i < LocalRatingService::kMinSolved; ++i) rating.NotePuzzleSolved();
    EXPECT_FALSE(rating.CanRequestRating()) << "nine solved";
    rating.NotePuzzleSolved();
    ASSERT_TRUE(rating.CanRequestRating()) << "ten solved";
    // With the clock frozen, the time stored for this prompt is exactly start, so each offset in
    // the table below is the prompt's exact age.
    rating.ShowRatingPrompt([](RatingAction) {});
    ButtonNamed("LaterButton")->Click();
    backend.Frame();
    struct Case {
        seconds later;
        bool allowed;
    };
    // The limit includes its end: 86,340 s is refused and 86,400 s allowed. The row after the
    // allowed one is refused again, so answering yes must leave the stored time in place.
    const Case cases[] = {
        {seconds(0), false},
        {hours(23) + minutes(59), false},
        {hours(24), true},
        {hours(-23), false}, // the clock turned back a little: still the same day
        {hours(-25), true},  // turned back by more than a day: the stamp no longer holds
    };
    for (const Case& c : cases) {
        Clock::Freeze(start + c.later);
        EXPECT_EQ(rating.CanRequestRating(), c.allowed) << c.later.count() << " s after the prompt";
        PlayerPrefs::Reload();
        EXPECT_EQ(LocalRatingService().CanRequestRating(), c.allowed) << "after a restart";
    }
    Clock::Unfreeze();
}

TEST_F(LocalRatingServiceTest, ABrokenTimeOfTheLastPromptIsForgottenAndSaid) {
    for (int i = 0; i < LocalRatingService::kMinSolved; ++i) rating.NotePuzzleSolved();
    PlayerPrefs::SetString(LocalRatingService::kLastPromptKey, "yesterday");
    // The bad value is found when the service reads it, so this call has to come before the checks
    // on the log and the key. An unreadable time counts as no prompt yet, and the solved puzzles
    // then suffice.
    EXPECT_TRUE(rating.CanRequestRating());
    EXPECT_TRUE(Log::Contains("Rating: the time of the last prompt \"yesterday\" is not a number; it is forgotten", LogLevel::Warning));
    EXPECT_FALSE(PlayerPrefs::HasKey(LocalRatingService::kLastPromptKey));
}

} // namespace
} // namespace pictavo
