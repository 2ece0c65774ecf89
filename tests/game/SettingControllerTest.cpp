// The settings panel: the switch labels and icons, the sound, vibration and privacy buttons, the
// hidden buttons, and the language and credits lines.
#include "support/MenuFixture.h"

#include "engine/AudioSource.h"
#include "engine/Prefs.h"
#include "game/data/DataManager.h"
#include "game/menus/MusicManager.h"
#include "game/menus/SettingController.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class SettingControllerTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    }
    SettingController* OpenSettings() {
        Boot("StartMenu");
        Click("Menu/TopBar/SettingsButton");
        GameObject* panel = MustFind("Settings");
        EXPECT_TRUE(panel->activeSelf());
        return panel->GetComponent<SettingController>();
    }
    std::string LabelOf(const char* row) { return TextOf(std::string("Settings/Card/Rows/") + row + "/Text")->text; }
    std::string IconOf(const char* row) {
        const auto& sprite = MustFind(std::string("Settings/Card/Rows/") + row)->GetChild(1)->GetComponent<Image>()->sprite;
        return sprite ? sprite->path : "";
    }
};

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

TEST_F(SettingControllerTest, AFirstStartShowsEverythingOn) {
    OpenSettings();
    EXPECT_EQ(LabelOf("SoundButton"), "SOUND ON");
    EXPECT_TRUE(EndsWith(IconOf("SoundButton"), "sound_on.png"));
    EXPECT_EQ(LabelOf("VibrateButton"), "VIBRATE ON");
    EXPECT_TRUE(EndsWith(IconOf("VibrateButton"), "vibrate_on.png"));
    EXPECT_FALSE(MustFind("Settings/Card/Rows/TapticButton")->activeSelf()) << "haptics are always hidden";
    EXPECT_TRUE(MustFind("Settings/Card/Rows/VibrateButton")->activeSelf());
    EXPECT_EQ(TextOf("Settings/Card/Credits")->text,
              "Pictures: Fluent Emoji © Microsoft (MIT). Fonts: Noto © Google (OFL).");
}

TEST_F(SettingControllerTest, TheSoundButtonSwitchesMusicAndEffectsTogether) {
    OpenSettings();
    MusicManager* music = MusicManager::instance();
    Click("Settings/Card/Rows/SoundButton");
    EXPECT_EQ(PlayerPrefs::GetInt("Sounds", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 1), 0);
    EXPECT_TRUE(music->musicPlayer->mute());
    EXPECT_TRUE(music->soundsPlayer->mute());
    EXPECT_EQ(LabelOf("SoundButton"), "SOUND OFF");
    EXPECT_TRUE(EndsWith(IconOf("SoundButton"), "sound_off.png"));

    Click("Settings/Card/Rows/SoundButton");
    EXPECT_EQ(PlayerPrefs::GetInt("Sounds", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 0), 1);
    EXPECT_FALSE(music->musicPlayer->mute());
    EXPECT_FALSE(music->soundsPlayer->mute());
    EXPECT_EQ(LabelOf("SoundButton"), "SOUND ON");
}

TEST_F(SettingControllerTest, TheVibrationButtonTogglesAndPlaysTheSampleWhenSwitchedOn) {
    OpenSettings();
    Click("Settings/Card/Rows/VibrateButton");
    EXPECT_EQ(PlayerPrefs::GetInt("VIBRATEPPSKEY", 1), 0);
    EXPECT_EQ(LabelOf("VibrateButton"), "VIBRATE OFF");
    EXPECT_TRUE(EndsWith(IconOf("VibrateButton"), "vibrate_off.png"));
    EXPECT_TRUE(Vibrations().empty());
    Click("Settings/Card/Rows/VibrateButton");
    EXPECT_EQ(PlayerPrefs::GetInt("VIBRATEPPSKEY", 0), 1);
    EXPECT_EQ(LabelOf("VibrateButton"), "VIBRATE ON");
    EXPECT_EQ(Vibrations(), std::vector<int>{3});
}

TEST_F(SettingControllerTest, APhoneWithoutPredefinedEffectsHidesTheVibrationButton) {
    backend.vibration.supportsEffects = false;
    OpenSettings();
    EXPECT_FALSE(MustFind("Settings/Card/Rows/VibrateButton")->activeSelf());
}

TEST_F(SettingControllerTest, ThePrivacyButtonShowsTheGateAgainWithTheMusicMutedUntilTheMenuStarts) {
    OpenSettings();
    Click("Settings/Card/Rows/PrivacyButton");
    EXPECT_EQ(PlayerPrefs::GetInt("PRIVACYPPSKEY", 0), 1);
    EXPECT_EQ(Engine::ActiveSceneName(), "PrivacyPolicy");
    EXPECT_TRUE(MustFind("PrivacyPolicy")->activeSelf());
    EXPECT_TRUE(MusicManager::instance()->musicPlayer->mute());

    Click("AcceptButton");
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
    EXPECT_FALSE(MusicManager::instance()->musicPlayer->mute());
}

TEST_F(SettingControllerTest, TheSwitchLabelsUseTheWordsOfTheLanguagePlayed) {
    PlayerPrefs::SetString("language", "turkish");
    PlayerPrefs::SetInt("Sounds", 0);
    OpenSettings();
    EXPECT_EQ(LabelOf("SoundButton"), "SES: KAPALI");
    EXPECT_EQ(LabelOf("VibrateButton"), "TİTREŞİM: AÇIK");
}

TEST_F(SettingControllerTest, TheLanguageRowOpensTheChooser) {
    OpenSettings();
    Click("Settings/Card/Rows/LanguageRow");
    EXPECT_TRUE(MustFind("LanguagePopup")->activeSelf());
}
