// The shared operations: the coin label and its K rule, the shuffle, vibration and title case.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/support/GameDataFixture.h"

#include <algorithm>
#include <map>

using namespace pictavo;

namespace {
using Behaviors = pictavo::testing::GameDataFixture;
} // namespace

TEST(CoinsText, ThousandsAreShownAsKWithTheRemainderDropped) {
    const std::vector<std::pair<int32_t, std::string>> table = {
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1K"}, {1999, "1K"}, {2000, "2K"},
        {25400, "25K"}, {1000000, "1000K"}, {-5, "-5"}, {-2500, "-2500"},
    };
    for (const auto& [coins, shown] : table) EXPECT_EQ(StaticBehaviors::CoinsText(coins), shown) << coins;
}

TEST_F(Behaviors, CoinLabelIsTheTextOfTheTaggedObjectOrOfItsFirstTextChild) {
    Install("english", "english.json");
    config.startCoins = 1500;
    DataManager* data = Boot();

    auto* plain = GameObject::Create("Coins");
    plain->tag = "coinText";
    Text* own = plain->AddComponent<Text>();
    StaticBehaviors::SetCoinsText();
    EXPECT_EQ(own->text, "1K");

    GameObject::Destroy(plain);
    backend.Frame();
    auto* counter = GameObject::Create("Counter");
    counter->tag = "coinText";
    GameObject::Create("Icon", counter);
    Text* child = GameObject::Create("Amount", counter)->AddComponent<Text>();
    Text* second = GameObject::Create("Plus", counter)->AddComponent<Text>();
    second->text = "+";
    data->coins = 42;
    StaticBehaviors::SetCoinsText();
    EXPECT_EQ(child->text, "42");
    EXPECT_EQ(second->text, "+");

    // No label in view, or a tagged object without text: no other text is taken for it.
    GameObject::Destroy(counter);
    backend.Frame();
    Text* untagged = GameObject::Create("Score")->AddComponent<Text>();
    untagged->text = "12";
    StaticBehaviors::SetCoinsText();
    EXPECT_EQ(untagged->text, "12");
    EXPECT_TRUE(Log::Contains("No coin label (tag \"coinText\") in the scene in view", LogLevel::Debug));
    GameObject* bare = GameObject::Create("Bare");
    bare->tag = "coinText";
    GameObject::Create("Score", bare)->AddComponent<Image>();
    StaticBehaviors::SetCoinsText();
    EXPECT_TRUE(Log::Contains("has no text label", LogLevel::Warning));
    EXPECT_EQ(untagged->text, "12");
}

TEST(Shuffle, MixesEveryElementInOnceAndRepeatsItselfForTheSameSeed) {
    const std::vector<int> original{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<int> first = original, again = original;
    Random::Seed(99);
    StaticBehaviors::Shuffle(first);
    Random::Seed(99);
    StaticBehaviors::Shuffle(again);
    EXPECT_EQ(first, again) << "the engine's generator alone decides, so a seeded test replays";
    EXPECT_NE(first, original);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);

    std::vector<char32_t> none, one{U'x'};
    StaticBehaviors::Shuffle(none);
    StaticBehaviors::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, (std::vector<char32_t>{U'x'}));
}

// Each element lands in each place about equally often: a draw that left out the current place
// (every element forced to move) or favoured the front would show here.
TEST(Shuffle, EveryElementLandsInEveryPlaceAboutEquallyOften) {
    Random::Seed(11);
    int landed[5][5] = {};
    for (int i = 0; i < 5000; ++i) {
        std::vector<int> list{0, 1, 2, 3, 4};
        StaticBehaviors::Shuffle(list);
        for (int place = 0; place < 5; ++place) ++landed[list[size_t(place)]][place];
    }
    for (int element = 0; element < 5; ++element)
        for (int place = 0; place < 5; ++place) EXPECT_NEAR(landed[element][place], 1000, 120) << element << " at " << place;
}

TEST(Shuffle, EveryArrangementComesOutAboutEquallyOften) {
    Random::Seed(7);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list{1, 2, 3};
        StaticBehaviors::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [arrangement, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST_F(Behaviors, VibrationPlaysOnlyWhileSwitchedOn) {
    Install("english", "english.json");
    DataManager* data = Boot();
    StaticBehaviors::VibrateTaptic(HapticKind::Error, 1);
    StaticBehaviors::VibrateTaptic(HapticKind::Success, 2);
    EXPECT_EQ(backend.vibration.effects, (std::vector<int>{1, 2}));
    data->SetVibrate(); // off
    StaticBehaviors::VibrateTaptic(HapticKind::Error, 1);
    EXPECT_EQ(backend.vibration.effects, (std::vector<int>{1, 2}));
    EXPECT_TRUE(backend.vibration.impacts.empty()); // the kind never becomes a haptic
    EXPECT_FALSE(StaticBehaviors::isTapticDevice());
}

TEST(FirstCharToUpper, EveryWordAfterAPlainSpaceStartsWithACapital) {
    text::SetCulture("en");
    const std::vector<std::pair<std::string, std::string>> table = {
        {"big ben", "Big Ben"},
        {"NEW YORK", "New York"},
        {"ice-cream", "Ice-cream"},
        {"rock'n'roll", "Rock'n'roll"},
        {"tab\tseparated", "Tab\tseparated"},
        {" leading space", " Leading Space"},
        {"two  spaces", "Two  Spaces"},
        {"", ""},
        {"x", "X"},
        {"élan vital", "Élan Vital"},
        {"ÇAY BAHÇESİ", "Çay Bahçesi"}, // one code point for one: İ becomes a plain i
        {"7 wonders", "7 Wonders"},
    };
    for (const auto& [in, out] : table) EXPECT_EQ(StaticBehaviors::FirstCharToUpper(in), out) << in;
}

// English capitalises every word of an answer; the other languages write it in sentence form, from
// the display form where the puzzle has one (German nouns), else with only the first letter raised.
TEST(WrittenAnswer, EnglishCapitalisesEveryWordAndTheOthersWriteTheAnswerAsTheirTextDoes) {
    struct Case {
        const char* culture;
        const char* answer;
        std::optional<std::string> display;
        const char* written;
    };
    const Case cases[] = {
        {"en", "big ben", std::nullopt, "Big Ben"},
        {"en", "cat and mouse", "Cat and mouse", "Cat And Mouse"}, // English keeps its rule
        {"es", "gato y ratón", std::nullopt, "Gato y ratón"},
        {"es", "big ben", "Big Ben", "Big Ben"},
        {"de", "katze und maus", "Katze und Maus", "Katze und Maus"},
        {"de", "gute nacht", "gute Nacht", "Gute Nacht"},
        {"de", "fussball", "Fußball", "Fußball"},
        {"fr", "chat et souris", std::nullopt, "Chat et souris"},
        {"pt-BR", "café da manhã", std::nullopt, "Café da manhã"},
        {"tr", "ıspanak", std::nullopt, "Ispanak"},
        {"tr", "istanbul", std::nullopt, "İstanbul"},
        {"tr", "ufo", "UFO", "UFO"},
        {"es", "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        text::SetCulture(c.culture);
        EXPECT_EQ(StaticBehaviors::WrittenAnswer(c.answer, c.display), c.written) << c.culture << " " << c.answer;
    }
    text::SetCulture("en");
}

TEST(FirstCharToUpper, FollowsTheCurrentCulture) {
    text::SetCulture("tr");
    EXPECT_EQ(StaticBehaviors::FirstCharToUpper("istanbul ışık"), "İstanbul Işık");
    EXPECT_EQ(StaticBehaviors::FirstCharToUpper("İZMİR"), "İzmir");
    text::SetCulture("en");
    EXPECT_EQ(StaticBehaviors::FirstCharToUpper("istanbul"), "Istanbul");
}
