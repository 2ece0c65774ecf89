// A label whose text comes from the language file.
#include "engine/ui/Text.h"
#include "game/data/LocalizedText.h"
#include "game/support/GameDataFixture.h"

using namespace pictavo;

namespace {
// Builds labels whose placeholder text shows whether LocalizedText has replaced it yet. Language
// files are installed before Boot, and a frame must pass before a label's text is checked.
class LocalizedLabel : public pictavo::testing::GameDataFixture {
protected:
    Text* Label(const std::string& name, ElementType key, bool upper) {
        auto* go = GameObject::Create(name);
        auto* text = go->AddComponent<Text>();
        text->text = "editor text";
        // Added after the Text it fills, on the same object.
        go->AddComponent<LocalizedText>(key, upper);
        return text;
    }
};
} // namespace

TEST_F(LocalizedLabel, ShowsTheLabelTextWhenItStartsUpperCasedWhenAsked) {
    Install("english", "english.json");
    Boot();
    Text* upper = Label("Play", ElementType::play_button, true);
    Text* plain = Label("Header", ElementType::level_complete_header, false);
    Text* missing = Label("Info", ElementType::info_button, true);
    EXPECT_EQ(upper->text, "editor text"); // set once, when the label starts
    backend.Frame();
    EXPECT_EQ(upper->text, "PLAY");
    EXPECT_EQ(plain->text, "Well done!");
    // A key without a text in the language file shows question marks.
    EXPECT_EQ(missing->text, "???");
}

TEST_F(LocalizedLabel, UpperCaseFollowsThePlayedLanguage) {
    Install("turkish", "turkish.json");
    // Set before Boot, which chooses the language file by this preference.
    PlayerPrefs::SetString("language", "turkish");
    Boot();
    Text* locked = Label("Locked", ElementType::locked_text, true);
    backend.Frame();
    // Turkish upper-cases i to the dotted İ; the ordinary rule would give a plain I.
    EXPECT_EQ(locked->text, "KİLİTLİ");
}

TEST_F(LocalizedLabel, ReloadedSceneShowsTheNewLanguage) {
    Install("english", "english.json");
    Install("spanish", "spanish.json");
    Engine::RegisterScene("Menu", [] {
        auto* go = GameObject::Create("PlayLabel");
        go->AddComponent<Text>();
        go->AddComponent<LocalizedText>(ElementType::play_button, false);
    });
    DataManager* data = Boot();
    Engine::LoadSceneNow("Menu");
    backend.Frame();
    EXPECT_EQ(Engine::Get().SceneRoot()->Find("PlayLabel")->GetComponent<Text>()->text, "Play");
    data->LoadLocalizedText("spanish");
    Engine::LoadScene("Menu");
    // The first frame ends with the scene change, and the second starts the new label, which then
    // reads the Spanish text.
    backend.Frame();
    backend.Frame();
    // Looked up afresh, because the reload replaced the earlier label object.
    EXPECT_EQ(Engine::Get().SceneRoot()->Find("PlayLabel")->GetComponent<Text>()->text, "Jugar");
}

TEST_F(LocalizedLabel, WithoutATextOrAServiceItStaysSoundAndSaysSo) {
    auto* bare = GameObject::Create("Bare");
    bare->AddComponent<LocalizedText>(ElementType::play_button, false);
    Text* early = Label("Early", ElementType::play_button, false); // no service yet
    // No Boot here: one object lacks a Text and gets a warning, the other lacks the data service
    // and falls back to question marks.
    backend.Frame();
    EXPECT_TRUE(Log::Contains("has no text label", LogLevel::Warning));
    EXPECT_EQ(early->text, "???");
}
