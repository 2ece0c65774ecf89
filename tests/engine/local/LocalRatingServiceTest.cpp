#include "engine/local/LocalRatingService.h"
#include "engine/local/LocalTexts.h"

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
    EXPECT_TRUE(rating.CanRequestRating());
    rating.DisableRating();
    EXPECT_FALSE(rating.CanRequestRating());
    PlayerPrefs::Reload();
    EXPECT_FALSE(LocalRatingService().CanRequestRating());
    EXPECT_EQ(PlayerPrefs::GetInt(LocalRatingService::kDisabledKey), 1);
}

TEST_F(LocalRatingServiceTest, ASecondPromptWhileOneIsOpenIsNotStacked) {
    int calls = 0;
    rating.ShowRatingPrompt([&](RatingAction) { ++calls; });
    rating.ShowRatingPrompt([&](RatingAction) { calls += 10; });
    backend.Frame();
    int dialogs = 0;
    for (const auto& child : Engine::Get().PersistentRoot()->children()) dialogs += child->name == "RatingDialog";
    EXPECT_EQ(dialogs, 1);
    ButtonNamed("LaterButton")->Click();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace pictavo
