// The text size setting: the settings row steps through 100, 125 and 150 percent, the choice is kept
// across a restart and sizes every label, and a stored value the game never writes is read as 100.
#include "support/MenuFixture.h"

#include "engine/AppOptions.h"
#include "engine/Prefs.h"
#include "game/data/TextSize.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class TextSizeTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    }
    // A new start of the app: a fresh world, the preferences read again and the text scale of the
    // last run gone with its process.
    void Restart() {
        Engine::Get().Reset();
        PlayerPrefs::Reload();
        Text::SetScale(1);
        Boot("StartMenu");
    }
    void OpenSettings() {
        if (GameObject* bonus = Find("DailyRewardPanel"); bonus && bonus->activeInHierarchy())
            Click("DailyRewardPanel/Card/CloseButton");
        Click("Menu/TopBar/SettingsButton");
        ASSERT_TRUE(MustFind("Settings")->activeSelf());
    }
    std::string RowLabel() { return TextOf("Settings/Card/Rows/TextSizeButton/Text")->text; }
    void TapRow() { Tap(MustFind("Settings/Card/Rows/TextSizeButton")); }
    // The size the play button's label is laid out at, in canvas units.
    float PlayLabelSize() {
        Text* play = TextOf("Menu/PlayButton/Text");
        return play->ComputeLayout(backend.renderer, Engine::Get().CanvasScale()).fontSize;
    }
};
} // namespace

TEST_F(TextSizeTest, TheRowStepsThroughTheSizesAndARestartKeepsTheChoice) {
    Boot("StartMenu");
    const float designed = PlayLabelSize();
    OpenSettings();
    EXPECT_EQ(RowLabel(), "TEXT SIZE 100%");
    TapRow();
    EXPECT_EQ(RowLabel(), "TEXT SIZE 125%");
    EXPECT_EQ(PlayerPrefs::GetInt(TextSize::Key), 125);
    EXPECT_GT(PlayLabelSize(), designed) << "the screen behind grows at once";
    TapRow();
    EXPECT_EQ(RowLabel(), "TEXT SIZE 150%");
    EXPECT_EQ(PlayerPrefs::GetInt(TextSize::Key), 150);

    Restart();
    EXPECT_FLOAT_EQ(Text::Scale(), 1.5f);
    EXPECT_GT(PlayLabelSize(), designed);
    OpenSettings();
    EXPECT_EQ(RowLabel(), "TEXT SIZE 150%");
    TapRow(); // past the largest, back to the designed size
    EXPECT_EQ(RowLabel(), "TEXT SIZE 100%");
    EXPECT_FLOAT_EQ(PlayLabelSize(), designed);
    Restart();
    EXPECT_FLOAT_EQ(Text::Scale(), 1.f);
}

TEST_F(TextSizeTest, AStoredValueTheGameNeverWritesIsReadAs100WithALogLine) {
    struct Case {
        const char* what;
        void (*store)();
        const char* logged;
    };
    const Case cases[] = {
        {"too large", [] { PlayerPrefs::SetInt(TextSize::Key, 200); }, "holds 200,"},
        {"not a size at all", [] { PlayerPrefs::SetInt(TextSize::Key, -125); }, "holds -125,"},
        {"a word", [] { PlayerPrefs::SetString(TextSize::Key, "abc"); }, "holds \"abc\","},
        {"a number written as a word", [] { PlayerPrefs::SetString(TextSize::Key, "200"); }, "holds \"200\","},
    };
    for (const Case& c : cases) {
        Text::SetScale(1.5f); // what a broken value must not leave in place
        c.store();
        Log::ClearTail();
        Restart();
        EXPECT_FLOAT_EQ(Text::Scale(), 1.f) << c.what;
        EXPECT_TRUE(Log::Contains(std::string("The text size preference ") + c.logged, LogLevel::Warning)) << c.what;
        EXPECT_TRUE(Log::Contains("text is shown at 100%")) << c.what;
        OpenSettings();
        EXPECT_EQ(RowLabel(), "TEXT SIZE 100%") << c.what;
        TapRow(); // the next size after the fallback, and a sound value stored over the broken one
        EXPECT_EQ(PlayerPrefs::GetInt(TextSize::Key), 125) << c.what;
    }
}

TEST_F(TextSizeTest, TheRowIsNamedAndItsPercentageWrittenInTheLanguagePlayed) {
    struct Case {
        const char* language;
        const char* label;
    };
    const Case cases[] = {
        {"german", "TEXTGRÖSSE: 125%"},   {"spanish", "TAMAÑO DEL TEXTO: 125%"}, {"turkish", "YAZI BOYUTU: %125"},
        {"french", "TAILLE DU TEXTE\u00A0: 125\u202F%"}, {"portuguese", "TAMANHO DO TEXTO: 125%"},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString("language", c.language);
        PlayerPrefs::SetInt(TextSize::Key, 125);
        Restart();
        OpenSettings();
        EXPECT_EQ(RowLabel(), c.label) << c.language;
    }
}

TEST_F(TextSizeTest, ATapWhileTheSettingsPopInStepsOnceAndTheScreenBehindFollows) {
    Boot("StartMenu");
    const float designed = PlayLabelSize();
    Click("Menu/TopBar/SettingsButton");
    backend.Frame(); // the card is still growing into place
    TapRow();
    EXPECT_EQ(RowLabel(), "TEXT SIZE 125%");
    EXPECT_FLOAT_EQ(Text::Scale(), 1.25f);
    EXPECT_GT(PlayLabelSize(), designed);
    backend.Seconds(0.5f);
    // Two taps in two frames are two steps, never lost nor doubled.
    TapRow();
    TapRow();
    EXPECT_EQ(RowLabel(), "TEXT SIZE 100%");
    EXPECT_EQ(PlayerPrefs::GetInt(TextSize::Key), 100);
}

// The phone's own text size (the page passes --phone-text-size): the game's follows it, at the
// nearest of its sizes, until the player picks one in the settings; that choice then stands.
TEST_F(TextSizeTest, ThePhonesTextSizeIsFollowedUntilThePlayerChooses) {
    struct Case { int phone; float scale; const char* row; };
    const Case cases[] = {
        {0, 1.f, "TEXT SIZE 100%"},   {85, 1.f, "TEXT SIZE 100%"},  {112, 1.f, "TEXT SIZE 100%"},
        {118, 1.25f, "TEXT SIZE 125%"}, {135, 1.25f, "TEXT SIZE 125%"}, {141, 1.5f, "TEXT SIZE 150%"},
        {310, 1.5f, "TEXT SIZE 150%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        AppOptions options;
        options.phoneTextPercent = c.phone;
        SetAppOptions(options);
        Restart();
        EXPECT_FLOAT_EQ(Text::Scale(), c.scale);
        OpenSettings();
        EXPECT_EQ(RowLabel(), c.row);
        EXPECT_FALSE(PlayerPrefs::HasKey(TextSize::Key)) << "following the phone is not a choice";
    }
    // At 150 % from the phone, the row's next step is the player's choice: back to 100 %, kept.
    TapRow();
    EXPECT_EQ(RowLabel(), "TEXT SIZE 100%");
    Restart();
    EXPECT_FLOAT_EQ(Text::Scale(), 1.f) << "the player's choice over the phone's";
    SetAppOptions({});
}
