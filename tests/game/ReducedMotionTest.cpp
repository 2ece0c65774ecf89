// Reduced motion: a switch of the settings screen, kept across launches, that trades every moving
// cue for a still one. The wrong answer still turns red, a solved puzzle still pays its coins and
// the coin counter still shows them, but nothing shakes, bursts or flies; the tiles are all there at
// once and the share button appears and leaves in its place.
#include "game/support/GameSceneFixture.h"
#include "support/MenuFixture.h"

#include "engine/AppOptions.h"
#include "engine/Files.h"
#include "engine/ui/Motion.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/gameplay/CoinAnimationManager.h"
#include "game/gameplay/Letter.h"
#include "game/services/GameplayShareBtn.h"
#include "engine/ui/Image.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class MotionSwitch : public MenuFixture {
protected:
    Text* Label() const { return MustFind("Settings/Card/Rows/MotionButton")->GetComponentInChildren<Text>(); }
};

class CalmBoard : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        PlayerPrefs::SetInt(DataManager::ReducedMotionKey, 1);
    }
    std::vector<Vector2> SlotCentres() const {
        std::vector<Vector2> centres;
        for (const LetterField* f : slots()) centres.push_back(CentreOf(f->gameObject()));
        return centres;
    }
    std::string CoinLabel() const { return FindWithTag("coinText")->GetComponentInChildren<Text>()->text; }
    int CoinsFlying() const {
        int flying = 0;
        for (const auto& coin : CoinAnimationManager::Instance()->gameObject()->children())
            if (coin->activeSelf()) ++flying;
        return flying;
    }
};
} // namespace

TEST_F(MotionSwitch, TheSettingsRowFlipsTheStoredSwitchAppliesItAtOnceAndALaunchReadsItBack) {
    PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    Boot("StartMenu");
    MustFind("Settings")->SetActive(true);
    Step();
    EXPECT_EQ(Label()->text, "REDUCED MOTION OFF");
    EXPECT_FALSE(Motion::Reduced());

    Click("Settings/Card/Rows/MotionButton");
    EXPECT_EQ(PlayerPrefs::GetInt(DataManager::ReducedMotionKey, 0), 1);
    EXPECT_TRUE(Motion::Reduced());
    EXPECT_EQ(Label()->text, "REDUCED MOTION ON");

    // The next launch: a fresh world, the preference read from its file.
    Engine::Get().Reset();
    Motion::SetReduced(false);
    PlayerPrefs::Reload();
    Boot("StartMenu");
    EXPECT_TRUE(Motion::Reduced());
    MustFind("Settings")->SetActive(true);
    Step();
    EXPECT_EQ(Label()->text, "REDUCED MOTION ON");

    Click("Settings/Card/Rows/MotionButton");
    EXPECT_FALSE(Motion::Reduced());
    EXPECT_EQ(PlayerPrefs::GetInt(DataManager::ReducedMotionKey, 1), 0);
}

TEST_F(MotionSwitch, AStoredValueOtherThanOneReadsAsOff) {
    for (int stored : {0, 2, -1}) {
        SCOPED_TRACE(stored);
        Engine::Get().Reset();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
        PlayerPrefs::SetInt(DataManager::ReducedMotionKey, stored);
        Boot("StartMenu");
        EXPECT_FALSE(Motion::Reduced());
    }
}

// The phone's reduced-motion setting (the page passes --phone-reduced-motion) is the game's on a first
// start; once the player has chosen in the settings, the choice stands.
TEST_F(MotionSwitch, APhoneAskingForReducedMotionTurnsItOnUntilThePlayerChooses) {
    struct Case {
        const char* what;
        bool phoneAsks;
        std::optional<int> stored; // the preference before the start; none: never chosen
        bool reduced;
    };
    const Case cases[] = {
        {"a first start, the phone asks", true, std::nullopt, true},
        {"a first start, the phone does not ask", false, std::nullopt, false},
        {"the player turned it off", true, 0, false},
        {"the player turned it on", false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().Reset();
        Motion::SetReduced(false);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
        if (c.stored) PlayerPrefs::SetInt(DataManager::ReducedMotionKey, *c.stored);
        AppOptions options;
        options.phoneReducesMotion = c.phoneAsks;
        SetAppOptions(options);
        Boot("StartMenu");
        EXPECT_EQ(Motion::Reduced(), c.reduced);
        MustFind("Settings")->SetActive(true);
        Step();
        EXPECT_EQ(Label()->text, c.reduced ? "REDUCED MOTION ON" : "REDUCED MOTION OFF");
    }
    // The phone's setting is read once: the player's choice from then on is kept.
    Click("Settings/Card/Rows/MotionButton");
    EXPECT_EQ(PlayerPrefs::GetInt(DataManager::ReducedMotionKey, -1), 0);
    SetAppOptions({});
}

TEST(ReducedMotionLabel, EveryShippedLanguageNamesTheSwitch) {
    for (const char* language : {"english", "spanish", "turkish", "german", "french", "portuguese"}) {
        SCOPED_TRACE(language);
        std::ifstream in(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets/" + language + ".json");
        ASSERT_TRUE(in.good());
        const auto file = nlohmann::json::parse(in);
        std::string value;
        for (const auto& item : file["gameItems"])
            if (item["key"] == int(ElementType::reduced_motion_label)) value = item["value"];
        EXPECT_FALSE(value.empty());
    }
}

TEST_F(CalmBoard, AWrongAnswerTurnsRedWithoutMoving) {
    Open("animals", 1); // dog
    const std::vector<Vector2> rest = SlotCentres();
    Type("GOD");
    bool red = false;
    for (int frame = 0; frame < 90; ++frame) { // the whole wrong-answer time
        backend.Frame();
        red = red || slots()[0]->text->color == Color::Red();
        EXPECT_EQ(SlotCentres(), rest) << "frame " << frame;
    }
    EXPECT_TRUE(red) << "the answer still shows it is wrong";
    EXPECT_EQ(Sounds("WrongAns"), 1);
    backend.Seconds(1.0f);
    EXPECT_EQ(slots()[0]->text->color, Color::Black());
    EXPECT_EQ(SlotText(), "GOD");
}

TEST_F(CalmBoard, ASolvedPuzzlePaysTheSameCoinsWithoutConfettiOrFlyingCoins) {
    Open("animals", 1); // dog, the default reward
    const int start = data()->coins;
    Type("DOG");
    int mostFlying = 0;
    bool confetti = false;
    for (int frame = 0; frame < 6 * 60; ++frame) { // the celebration, the panel and the coins' time
        backend.Frame();
        confetti = confetti || !screen()->levelCompleteEffect->particles().empty();
        mostFlying = std::max(mostFlying, CoinsFlying());
    }
    EXPECT_TRUE(screen()->levelCompletePanel->activeSelf());
    EXPECT_FALSE(confetti);
    EXPECT_EQ(mostFlying, 0);
    EXPECT_EQ(data()->coins, start + data()->defaultWinCoins);
    EXPECT_EQ(CoinLabel(), std::to_string(start + data()->defaultWinCoins));
    EXPECT_EQ(SaveJson()["coinsCount"], start + data()->defaultWinCoins);
    EXPECT_GE(Sounds("coins"), 1);
}

TEST_F(CalmBoard, TheTilesAreAllThereAtOnceAndStill) {
    OpenDealing("animals", 1);
    // From the first frame of the board to the end of what would be the deal: every tile shown, at
    // its full size and opacity, in the same place.
    std::vector<Vector2> rest;
    for (int frame = 0; frame < 60; ++frame) {
        for (const Letter* tile : tiles()) {
            const GameObject* o = tile->gameObject();
            ASSERT_TRUE(o->GetComponent<Image>()->enabled()) << "frame " << frame;
            EXPECT_FLOAT_EQ(o->transform().localScale, 1) << "frame " << frame;
            EXPECT_FLOAT_EQ(o->transform().alpha, 1) << "frame " << frame;
        }
        std::vector<Vector2> centres;
        for (const Letter* tile : tiles()) centres.push_back(CentreOf(tile->gameObject()));
        if (frame > 0) {
            EXPECT_EQ(centres, rest) << "frame " << frame;
        }
        rest = centres;
        backend.Frame();
    }
}

TEST_F(CalmBoard, TheShareButtonAppearsAndLeavesInPlaceWithoutSliding) {
    Open("animals", 1);
    auto* share = FindObjectOfType<GameplayShareBtn>();
    ASSERT_NE(share, nullptr);
    RectTransform& rect = share->transform();
    // Two visits (away a whole period, on screen half of one): never anywhere between its two places.
    int shown = 0, left = 0;
    Vector2 before = rect.anchoredPosition;
    for (int frame = 0; frame < int(2.7f * share->repeatTime * 60); ++frame) {
        backend.Frame();
        const Vector2 at = rect.anchoredPosition;
        EXPECT_TRUE(at == share->leftPosition || at == share->rightPosition) << "frame " << frame << ": " << at.x;
        EXPECT_FALSE(share->IsSliding());
        shown += at == share->leftPosition && before != at;
        left += at == share->rightPosition && before != at;
        before = at;
    }
    EXPECT_GE(shown, 2);
    EXPECT_GE(left, 1);
}
