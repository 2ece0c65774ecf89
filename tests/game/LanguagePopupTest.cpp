// The language chooser: its buttons, the switch (stored, save reset and written, language loaded,
// scene reloaded, labels in the new language), choosing the language already played, the back key.
#include "support/MenuFixture.h"

#include "engine/Prefs.h"
#include "engine/TextUtil.h"
#include "game/data/DataManager.h"
#include "game/menus/LanguagePopup.h"
#include "game/gameplay/LetterField.h"
#include "game/gameplay/UIManager.h"

#include <nlohmann/json.hpp>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
// Drives the language chooser through the real menu scene: preferences and a save file are put in
// place, the scene is booted, a language button is clicked, and the stored preference, the save on
// disk and the visible texts are read back. Whatever the scene should start with has to be written
// before Boot. A switch reloads the scene, so objects found before the click belong to the old one
// and are looked up again afterwards.
class LanguagePopupTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    }
    LanguagePopup* OpenChooser() {
        Click("Menu/TopBar/LanguageButton");
        GameObject* popup = MustFind("LanguagePopup");
        // EXPECT and not ASSERT, because the ASSERT macros only work in functions that return
        // void.
        EXPECT_TRUE(popup->activeSelf());
        return popup->GetComponent<LanguagePopup>();
    }
    // The chooser's button of `language`.
    static GameObject* ButtonOf(LanguagePopup* chooser, const std::string& language) {
        for (GameObject* button : chooser->buttons())
            if (button->name == "Language_" + language) return button;
        ADD_FAILURE() << "no button for " << language;
        return nullptr;
    }
    // Parses the file afresh on each call and dereferences the read result, so the save must
    // already have been written.
    nlohmann::json SavedFile() const { return nlohmann::json::parse(*Files::ReadAll(SavePath())); }
};
} // namespace

TEST_F(LanguagePopupTest, OneButtonPerLanguageWithItsFlagAndItsOwnNameThePlayedOneMarked) {
    // German is neither the first language nor the default, so its mark can only come from the
    // stored preference.
    PlayerPrefs::SetString("language", "german");
    Boot("StartMenu");
    LanguagePopup* chooser = OpenChooser();
    struct Case { std::string file, shown; };
    const std::vector<Case> cases = {{"english", "English"},     {"french", "Français"}, {"german", "Deutsch"},
                                     {"portuguese", "Português"}, {"spanish", "Español"}, {"turkish", "Türkçe"}};
    // Stops the test here on a wrong count, since the loop indexes the buttons by the number of
    // cases.
    ASSERT_EQ(chooser->buttons().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        GameObject* button = chooser->buttons()[i];
        EXPECT_EQ(button->name, "Language_" + cases[i].file) << "the file name stays the key";
        EXPECT_EQ(button->Find("Text")->GetComponent<Text>()->text, cases[i].shown);
        EXPECT_EQ(button->Find("Current")->activeSelf(), cases[i].file == "german") << cases[i].file;
        const auto& flag = button->Find("Flag")->GetComponent<Image>()->sprite;
        ASSERT_NE(flag, nullptr) << cases[i].file;
        EXPECT_NE(flag->path.find(cases[i].file + ".png"), std::string::npos);
    }
}

TEST_F(LanguagePopupTest, WithoutAStoredLanguageEnglishIsMarked) {
    Boot("StartMenu");
    LanguagePopup* chooser = OpenChooser();
    EXPECT_TRUE(ButtonOf(chooser, "english")->Find("Current")->activeSelf());
    EXPECT_FALSE(ButtonOf(chooser, "spanish")->Find("Current")->activeSelf());
}

TEST_F(LanguagePopupTest, ALanguageWithoutFlagGetsAButtonWithoutPictureAndAWarning) {
    Boot("StartMenu");
    // The list changes after the scene is up and before the popup opens; the two buttons below
    // show that the chooser reads it no earlier than that.
    DataManager::Instance()->Languages = {"english", "klingon"};
    LanguagePopup* chooser = OpenChooser();
    ASSERT_EQ(chooser->buttons().size(), 2u);
    EXPECT_EQ(chooser->buttons()[1]->Find("Flag")->GetComponent<Image>()->sprite, nullptr);
    EXPECT_TRUE(Log::Contains("There is no \"klingon\" sprite in Resources folder", LogLevel::Warning));
    // Nor has it a name of its own: its file name shows, in capitals.
    EXPECT_EQ(chooser->buttons()[1]->Find("Text")->GetComponent<Text>()->text, "KLINGON");
}

TEST_F(LanguagePopupTest, SwitchingResetsRevealedLettersSavesReloadsAndRelabels) {
    // A puzzle in progress: two letters revealed, wrong letters removed.
    DataToSave save(340);
    auto info = std::make_shared<LevelInfo>("animals", 3);
    info->lettersOppened = 2;
    info->isLettersRemoved = true;
    info->revealedLettersIndex = std::vector<int32_t>{0, 2};
    save.levelsInfo.push_back(info);
    // Written before Boot so that the scene starts with this progress.
    Files::WriteAtomic(SavePath(), nlohmann::json(save).dump(2));
    PlayerPrefs::SetString("language", "english");

    Boot("StartMenu");
    EXPECT_EQ(TextOf("Menu/PlayButton/Text")->text, "PLAY");
    LanguagePopup* chooser = OpenChooser();
    // Drops the sounds made by opening the chooser, so that the check after the click sees that
    // click alone.
    backend.audio.played.clear();
    Click(ButtonOf(chooser, "turkish"));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"delete"}));
    EXPECT_EQ(PlayerPrefs::GetString("language"), "turkish");
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");

    const auto file = SavedFile();
    EXPECT_EQ(file["coinsCount"], 340);
    ASSERT_EQ(file["levelsInfo"].size(), 1u);
    const auto& entry = file["levelsInfo"][0];
    // Of this entry only the count goes back to 0. The positions {0, 2}, the level and the removed
    // letters stay, which lets the same places be opened again in the new language's answer.
    EXPECT_EQ(entry["lettersOppened"], 0);
    EXPECT_EQ(entry["currentLevel"], 3);
    EXPECT_EQ(entry["isLettersRemoved"], true);
    EXPECT_EQ(entry["revealedLettersIndex"], nlohmann::json::array({0, 2}));

    // The reloaded scene: a fresh menu with the Turkish texts.
    EXPECT_FALSE(MustFind("LanguagePopup")->activeSelf());
    EXPECT_EQ(TextOf("Menu/PlayButton/Text")->text, "OYNA");
    Click("PlayButton");
    EXPECT_EQ(TextOf("Directorys/TopBar/Title")->text, "Kategoriler");
    // The category name comes from the catalogue and not from the labels, so this shows that both
    // were loaded in Turkish.
    EXPECT_EQ(CardsOf(MustFind("Directorys/Scroll/Content"))[0]->Find("Text1")->GetComponent<Text>()->text, "HAYVANLAR");
}

TEST_F(LanguagePopupTest, ChoosingTheLanguagePlayedOnlyClosesThePopup) {
    PlayerPrefs::SetString("language", "spanish");
    Boot("StartMenu");
    // Kept only to compare addresses: the same object afterwards means that the scene was not
    // rebuilt.
    GameObject* menu = MustFind("MainMenu");
    LanguagePopup* chooser = OpenChooser();
    backend.audio.played.clear();
    Click(ButtonOf(chooser, "spanish"));
    EXPECT_FALSE(MustFind("LanguagePopup")->activeSelf());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"delete"}));
    EXPECT_FALSE(Files::Exists(SavePath())) << "nothing is written";
    EXPECT_EQ(MustFind("MainMenu"), menu) << "the scene is not reloaded";
}

TEST_F(LanguagePopupTest, TheFirstChoiceOnADeviceThatNeverStoredALanguageIsAChange) {
    Boot("StartMenu");
    // With no stored key English is marked in the chooser all the same, yet choosing it must store
    // it, write the save and reload, unlike choosing a language that is already stored.
    ASSERT_FALSE(PlayerPrefs::HasKey("language"));
    GameObject* menu = MustFind("MainMenu");
    Click(OpenChooser()->buttons()[0]);
    EXPECT_EQ(PlayerPrefs::GetString("language"), "english");
    EXPECT_TRUE(Files::Exists(SavePath()));
    // The old pointer is only compared, not followed, as its scene has been replaced.
    EXPECT_NE(MustFind("MainMenu"), menu) << "reloaded";
}

TEST_F(LanguagePopupTest, ALanguageWhoseFileIsBrokenGivesTheReloadedSceneTheFirstLanguageThatLoads) {
    UseCatalogue({{"animals", 1, 20, "Animals"}}, "english");
    // The text stops in the middle of an entry, so it cannot be parsed. It is in place before
    // Boot, but is not asked for until the button is clicked.
    Files::WriteAtomic(Files::Combine(streamingDir, "spanish.json"), "{\"tasksData\": [{\"name\": ");
    // Starting in Turkish tells two outcomes apart: the reloaded scene goes to English, the first
    // language that loads, and not back to the language played before.
    PlayerPrefs::SetString("language", "turkish");
    Boot("StartMenu");
    EXPECT_EQ(TextOf("Menu/PlayButton/Text")->text, "OYNA");
    Click(ButtonOf(OpenChooser(), "spanish"));
    EXPECT_EQ(PlayerPrefs::GetString("language"), "english");
    EXPECT_TRUE(Log::Contains("The language \"spanish\" could not be loaded; \"english\" is played instead", LogLevel::Error));
    EXPECT_EQ(TextOf("Menu/PlayButton/Text")->text, "PLAY");
    Click("PlayButton");
    const auto cards = CardsOf(MustFind("Directorys/Scroll/Content"));
    // The one card matches the single category given to UseCatalogue.
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->Find("Text1")->GetComponent<Text>()->text, "ANIMALS");
}

TEST_F(LanguagePopupTest, TheBackKeyClosesThePopup) {
    Boot("StartMenu");
    OpenChooser();
    Engine::Get().KeyDown("escape");
    Step();
    EXPECT_FALSE(MustFind("LanguagePopup")->activeSelf());
    // The key is used up by the popup: the menu scene behind it stays.
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
}

TEST_F(LanguagePopupTest, RevealedLettersOfAPuzzleInProgressAreReplayedOnTheNewLanguagesAnswer) {
    DataToSave save(100);
    auto info = std::make_shared<LevelInfo>("animals", 1); // dog, in Turkish köpek
    info->lettersOppened = 2;
    // The switch sets lettersOppened to 0, so the replay has to work from these positions.
    info->revealedLettersIndex = std::vector<int32_t>{0, 2};
    save.levelsInfo.push_back(info);
    Files::WriteAtomic(SavePath(), nlohmann::json(save).dump(2));
    PlayerPrefs::SetString("language", "english");

    Boot("StartMenu");
    Click(ButtonOf(OpenChooser(), "turkish"));
    ASSERT_EQ(PlayerPrefs::GetString("language"), "turkish");
    Click("PlayButton");
    Click("Card_animals");
    ASSERT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    Click("Level_1");
    ASSERT_EQ(Engine::ActiveSceneName(), "GameScene");
    backend.Seconds(2.5f); // the tiles come in, then the saved hints are applied again

    std::string slots;
    for (const LetterField* field : UIManager::Instance()->letterFieldsList)
        slots += field->isEmpty ? "_" : field->text->text;
    // The answer köpek has five fields, where dog had three. Positions 0 and 2 hold K and P, shown
    // in capitals, and the other three stay empty.
    EXPECT_EQ(slots, "K_P__");
}
