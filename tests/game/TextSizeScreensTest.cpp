// Every screen and popup at the largest text size, in English, German and Turkish, on phones of
// several sizes and shapes: each label is drawn half again as large as at 100 % (the pieces of the
// puzzle drawn as text aside), keeps within its box's width, and runs into no label or picture it
// was clear of as designed.
#include "support/GameSceneFixture.h"
#include "support/MenuFixture.h"
#include "support/TextFit.h"

#include "engine/Prefs.h"
#include "game/data/TextSize.h"
#include "game/gameplay/CategoryCompletePanel.h"
#include "game/gameplay/HintPopup.h"
#include "game/gameplay/LevelCompletePanel.h"

#include <filesystem>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
struct Phone {
    const char* name;
    Vector2 screen;
    Rect safeArea; // empty: the whole screen
};
const Phone kPhones[] = {
    {"720x1280", {720, 1280}, {}},
    {"1080x1920", {1080, 1920}, {}},
    {"notched 1080x2340", {1080, 2340}, {0, 80, 1080, 2200}},
    {"notched 360x780 (as the real-window scripts emulate it)", {360, 780}, {0, 31, 360, 702}},
};
const char* const kLanguages[] = {"english", "german", "turkish"};

constexpr float kLargest = 1.5f;

std::string Where(const Phone& phone, const std::string& language, const std::string& screen) {
    return screen + " (" + language + ", " + phone.name + ")";
}

class MenuScreensAtLargestText : public MenuFixture {
protected:
    void Use(const Phone& phone, const std::string& language) {
        Engine::Get().Reset();
        PlayerPrefs::DeleteAll();
        std::filesystem::remove(SavePath()); // a first start: no streak paid yet
        PlayerPrefs::SetString("language", language);
        PlayerPrefs::SetInt(TextSize::Key, 150);
        backend.platform.safeArea = phone.safeArea;
        backend.SetScreen(phone.screen);
    }
    // Lets a popup finish popping in before its labels are measured.
    void Settle() { backend.Seconds(0.6f); }
    void Check(const std::string& where, const char* layer = nullptr) {
        Settle();
        ExpectLabelsFitAt(backend.renderer, kLargest, where, layer ? MustFind(layer) : nullptr);
    }
};

class GameScreensAtLargestText : public GameSceneFixture {
protected:
    void Use(const Phone& phone, const std::string& language) {
        Engine::Get().Reset();
        Files::SetStreamingAssetsPath(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets");
        PlayIn(language);
        PlayerPrefs::SetInt(TextSize::Key, 150);
        backend.platform.safeArea = phone.safeArea;
        backend.SetScreen(phone.screen);
    }
};
} // namespace

TEST_F(MenuScreensAtLargestText, EveryMenuLabelFitsItsBox) {
    for (const Phone& phone : kPhones) {
        for (const char* language : kLanguages) {
            SCOPED_TRACE(Where(phone, language, "menus"));
            Use(phone, language);
            Boot("PrivacyPolicy");
            ASSERT_FLOAT_EQ(Text::Scale(), kLargest) << "the stored size is applied from the first screen";
            Check(Where(phone, language, "privacy gate"));
            Click("AcceptButton");
            Step();
            ASSERT_EQ(Engine::ActiveSceneName(), "StartMenu");
            ASSERT_FALSE(MustFind("DailyReward/DailyRewardPanel")->activeInHierarchy()) << "no bonus at the first start";
            Check(Where(phone, language, "main menu"));
            Click("Menu/TopBar/SettingsButton");
            Check(Where(phone, language, "settings"), "Settings");
            Click("Settings/Card/Rows/LanguageRow");
            Check(Where(phone, language, "language chooser"), "LanguagePopup");
            Click("LanguagePopup/Card/CloseButton");
            Click("Settings/Card/CloseButton");
            Click("PlayButton");
            Check(Where(phone, language, "category list"), "Directorys");
            Click("Card_animals");
            Step();
            ASSERT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
            Check(Where(phone, language, "level grid"));

            // A day later the bonus falls due: its panel over the menu.
            Engine::Get().Reset();
            Clock::SetOffset(std::chrono::hours(25));
            Boot("StartMenu");
            Step();
            ASSERT_TRUE(MustFind("DailyReward/DailyRewardPanel")->activeInHierarchy());
            Check(Where(phone, language, "daily bonus"), "DailyReward/DailyRewardPanel");
            Clock::SetOffset(std::chrono::seconds(0));
        }
    }
}

TEST_F(GameScreensAtLargestText, EveryGameplayLabelFitsItsBox) {
    for (const Phone& phone : kPhones) {
        for (const char* language : kLanguages) {
            SCOPED_TRACE(Where(phone, language, "gameplay"));
            Use(phone, language);
            Open("animals", 1);
            ASSERT_FLOAT_EQ(Text::Scale(), kLargest);
            ExpectLabelsFitAt(backend.renderer, kLargest, Where(phone, language, "board"));

            Tap(screen()->buttons[0]->gameObject());
            backend.Seconds(0.6f);
            ASSERT_TRUE(screen()->hintsPanel->activeInHierarchy());
            ExpectLabelsFitAt(backend.renderer, kLargest, Where(phone, language, "hint popup"), screen()->hintsPanel);
            Tap(screen()->hintsPanel->GetComponent<HintPopup>()->close->gameObject());
            backend.Seconds(0.6f);

            Tap(screen()->earnCoins->gameObject());
            backend.Seconds(0.6f);
            ASSERT_TRUE(screen()->earnCoinsPanel->activeInHierarchy());
            ExpectLabelsFitAt(backend.renderer, kLargest, Where(phone, language, "earn coins"), screen()->earnCoinsPanel);
            Tap(Find("Canvas/EarnCoinsPanel/Holder/Body/Close"));
            backend.Seconds(0.6f);

            Type(text::ToUpper(LevelManager::rightAnswerNoSpaces));
            backend.Seconds(3);
            ASSERT_TRUE(screen()->levelCompletePanel->activeInHierarchy());
            ExpectLabelsFitAt(backend.renderer, kLargest, Where(phone, language, "level complete"),
                              screen()->levelCompletePanel);

            // The last puzzle of the category: the celebration over the board.
            const int last = DataManager::Instance()->GetData("animals").dirLength;
            Open("animals", last);
            Type(text::ToUpper(LevelManager::rightAnswerNoSpaces));
            backend.Seconds(3);
            auto* complete = screen()->levelCompletePanel->GetComponent<LevelCompletePanel>();
            ASSERT_TRUE(complete && screen()->levelCompletePanel->activeInHierarchy());
            Tap(complete->continueButton->gameObject());
            backend.Seconds(1.5f);
            GameObject* celebration = complete->categoryComplete->gameObject();
            ASSERT_TRUE(celebration->activeInHierarchy());
            ExpectLabelsFitAt(backend.renderer, kLargest, Where(phone, language, "category complete"), celebration);
        }
    }
}

TEST_F(MenuScreensAtLargestText, ThePrivacyNoticeIsNeverShrunkInAnyLanguage) {
    // The longest notices (German, French) once shrank to fit their card even at 100 %.
    for (const char* language : {"english", "spanish", "turkish", "german", "french", "portuguese"}) {
        Use(kPhones[0], language);
        Boot("PrivacyPolicy");
        Settle();
        Text* notice = TextOf("PrivacyPolicy/Card/InfoText");
        const float ppu = Engine::Get().CanvasScale();
        Text::SetScale(1);
        EXPECT_FLOAT_EQ(notice->ComputeLayout(backend.renderer, ppu).fontSize, notice->fontSize) << language;
        Text::SetScale(kLargest);
        EXPECT_GE(notice->ComputeLayout(backend.renderer, ppu).fontSize, notice->fontSize) << language;
    }
}

TEST_F(MenuScreensAtLargestText, TheGridTitleKeepsClearOfTheCoinPillAndTheBackButton) {
    // Turkish names are long ("HAYVANLAR"); at 150 % the title once ran up to the coins.
    constexpr float kClear = 12; // units of background between the title's letters and either button
    for (const char* language : {"english", "german", "turkish"}) {
        for (int percent : {100, 150}) {
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(percent) + "%");
            Use(kPhones[3], language);
            PlayerPrefs::SetInt(TextSize::Key, percent);
            PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
            Boot("StartMenu");
            Click("PlayButton");
            Click("Card_animals");
            Step();
            ASSERT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
            Settle();
            const GameObject* title = MustFind("GridLevel/TopBar/Title");
            Rect lines{};
            for (const PlacedLabel& label : LabelsShown(backend.renderer, title)) lines = label.lines;
            ASSERT_GT(lines.width, 0);
            const Rect pill = MustFind("GridLevel/TopBar/CoinPill")->transform().VisualRect();
            const Rect back = MustFind("GridLevel/TopBar/BackButton")->transform().VisualRect();
            EXPECT_GE(pill.x - (lines.x + lines.width), kClear) << TextOf("GridLevel/TopBar/Title")->text;
            EXPECT_GE(lines.x - (back.x + back.width), kClear);
        }
    }
}
