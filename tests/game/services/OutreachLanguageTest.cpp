// The reminder notifications and the share messages speak the language played: English word for
// word as before, each shipped translation from its language file, and English (with a log line)
// where a language file lacks the text.
#include "engine/TextUtil.h"
#include "game/services/NotificationManager.h"
#include "game/services/ShareMessages.h"
#include "game/services/ShareSettings.h"
#include "game/support/GameDataFixture.h"

#include <nlohmann/json.hpp>

namespace pictavo {
namespace {

struct Texts {
    std::vector<std::string> titles, bodies;
    std::string inGame, levelComplete, challenge;
};

class OutreachLanguage : public testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        config.Languages = {"english", "spanish", "turkish", "german", "french", "portuguese"};
        config.locales = {{"english", "en"}, {"spanish", "es"}, {"turkish", "tr"},
                          {"german", "de"}, {"french", "fr"}, {"portuguese", "pt-BR"}}; // as the game ships them
        for (const std::string& language : config.Languages) InstallText(language, Shipped(language));
    }
    static std::string Shipped(const std::string& language) {
        auto text = Files::ReadAll(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets/" + language + ".json");
        EXPECT_TRUE(text) << language;
        return text.value_or("");
    }
    DataManager* Play(const std::string& language) {
        Engine::Get().Reset();
        PlayerPrefs::SetString(DataManager::LanguageKey, language);
        return Boot();
    }
    static Texts Current(const std::string& answer, const std::optional<std::string>& display = std::nullopt) {
        Texts t;
        for (const auto& reminder : NotificationManager::Reminders(answer, display)) {
            t.titles.push_back(reminder.content.title);
            t.bodies.push_back(reminder.content.body);
        }
        t.inGame = ShareMessages::InGame();
        t.levelComplete = ShareMessages::LevelComplete();
        t.challenge = ShareMessages::Challenge();
        return t;
    }
    static std::string Link() { return "\n" + ShareSettings::Current().StorePageUrl(); }
    static Texts English() {
        return {{"Just Guessing", "Pictavo", "Pictavo", "Pictavo", "Pictavo", "Pictavo"},
                {"Have you tried Big Ben \U0001F914", "Hey! Exciting puzzles waiting for you \U0001F913",
                 "Can you guess \u270F\uFE0F\U0001F4E6?", "Hey! Let's have some fun \U0001F61B",
                 "Hey! I'm missing you \U0001F622", "Can you guess \U0001F577\U0001F468\u200D\U0001F4BC?"},
                "Can you solve this tricky puzzle?",
                "Just solved this tricky puzzle!\U0001F60E" + Link(),
                "Can you crack this puzzle!\U0001F61B\U0001F92F" + Link()};
    }
    static void ExpectSame(const Texts& got, const Texts& want) {
        EXPECT_EQ(got.titles, want.titles);
        EXPECT_EQ(got.bodies, want.bodies);
        EXPECT_EQ(got.inGame, want.inGame);
        EXPECT_EQ(got.levelComplete, want.levelComplete);
        EXPECT_EQ(got.challenge, want.challenge);
    }
};

TEST_F(OutreachLanguage, EnglishReadsExactlyAsBeforeAndSpanishAndGermanComeFromTheirFiles) {
    Play("english");
    ExpectSame(Current("big ben"), English());
    EXPECT_FALSE(Log::Contains("the English text is shown"));

    Play("spanish");
    ExpectSame(Current("big ben", "Big Ben"),
               {{"Una corazonada", "Pictavo", "Pictavo", "Pictavo", "Pictavo", "Pictavo"},
                {"¿Has probado con «Big Ben»? \U0001F914", "¡Hola! Te esperan retos emocionantes \U0001F913",
                 "¿Sabes qué es \U0001F41D\U0001F36F?", "¡Hola! ¿Jugamos un rato? \U0001F61B",
                 "¡Hola! Te echo de menos \U0001F622", "¿Sabes qué es \U0001F33D\U0001F4A5?"},
                "¿Eres capaz de resolver este reto?",
                "¡Acabo de resolver este reto difícil!\U0001F60E" + Link(),
                "¿A que no lo resuelves?\U0001F61B\U0001F92F" + Link()});

    Play("german");
    const Texts german = Current("big ben", "Big Ben");
    EXPECT_EQ(german.titles[0], "Nur so eine Idee");
    EXPECT_EQ(german.bodies[0], "Wie wär’s mit „Big Ben“? \U0001F914");
    EXPECT_EQ(german.inGame, "Kannst du dieses knifflige Rätsel lösen?");
    EXPECT_FALSE(Log::Contains("the English text is shown"));
}

TEST_F(OutreachLanguage, EveryShippedLanguageHasItsOwnTextForEachReminderAndShare) {
    const Texts english = English();
    for (const std::string& language : config.Languages) {
        if (language == "english") continue;
        SCOPED_TRACE(language);
        Play(language);
        const Texts t = Current("big ben", "Big Ben");
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_NE(t.bodies[k], english.bodies[k]) << "reminder " << k + 1;
            EXPECT_EQ(t.titles[k] == "Pictavo", k > 0) << "reminder " << k + 1;
        }
        EXPECT_NE(t.bodies[0].find("Big Ben"), std::string::npos);
        EXPECT_NE(t.inGame, english.inGame);
        EXPECT_NE(t.levelComplete, english.levelComplete);
        EXPECT_NE(t.challenge, english.challenge);
        EXPECT_FALSE(Log::Contains("the English text is shown"));
    }
}

// The reminder names the last puzzle of Animals as each shipped language writes it: English with a
// capital on every word, the others in sentence form (German with its nouns in capitals).
TEST_F(OutreachLanguage, TheReminderWritesTheAnswerAsEachLanguageDoes) {
    struct Case {
        const char* language;
        const char* written;
    };
    const Case cases[] = {
        {"english", "Cat And Mouse"}, {"spanish", "Gato y ratón"},   {"turkish", "Kedi ve fare"},
        {"german", "Katze und Maus"}, {"french", "Chat et souris"}, {"portuguese", "Gato e rato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DataManager* data = Play(c.language);
        const TaskExample& last = data->GetTasksInfo("animals")->back();
        const std::string pattern = DataManager::LocalizedOr(ElementType::reminder_try_answer, "");
        EXPECT_EQ(Current(last.rightAnswer, last.displayAnswer).bodies[0], text::Format(pattern, c.written));
    }
}

TEST_F(OutreachLanguage, AFileWithoutTheTextsFallsBackToEnglishAndSaysSoOncePerLabel) {
    // Spanish without the reminder and share labels, and with a "have you tried" that lost its {0}.
    auto spanish = nlohmann::json::parse(Shipped("spanish"));
    auto& items = spanish["gameItems"];
    nlohmann::json kept = nlohmann::json::array();
    for (auto item : items) {
        const int key = item["key"].get<int>();
        if (key == int(ElementType::reminder_try_answer)) item["value"] = "¿Has probado? \U0001F914";
        else if (key >= int(ElementType::reminder_guess_title)) continue;
        kept.push_back(item);
    }
    spanish["gameItems"] = kept;
    InstallText("spanish", spanish.dump(2));
    Play("spanish");
    Log::ClearTail();

    ExpectSame(Current("big ben", "Big Ben"), English());
    EXPECT_TRUE(Log::Contains("The language file spanish.json has no text for the label 73; the English text is shown",
                              LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("has no {0} for the answer", LogLevel::Warning));
    Current("big ben"); // the next puzzle start schedules again
    EXPECT_EQ(Log::Count("has no text for the label 68;"), 1) << "told once, not at every puzzle start";
}

} // namespace
} // namespace pictavo
