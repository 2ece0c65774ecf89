// Loading a language: the installed copy, its cached mirror in the persistent folder, the authoring
// copy, labels, catalogue and filler letters, and what a broken file or a hostile preference does.
#include "game/support/GameDataFixture.h"

#include <functional>
#include <sys/stat.h>

using namespace pictavo;

namespace {
// Tests put files and preferences in place first and call Boot() afterwards, because the session's
// first load reads what is there at that moment. A test that goes through several sessions resets
// the engine between them and takes a new DataManager pointer from the next Boot().
class Language : public pictavo::testing::GameDataFixture {
protected:
    // Tells a file that was left alone from one written again with the same bytes, which a
    // comparison of contents cannot do. A path that cannot be read gives 0, so a caller has to
    // rule out 0 first: two missing files would otherwise count as the same file.
    static ino_t Inode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
};
} // namespace

TEST_F(Language, FirstStartCachesTheInstalledCopyAndLoadsItsLabelsCatalogueAndLetters) {
    Install("english", "english.json");
    DataManager* data = Boot();
    // The labels are ready when Boot() returns, but the cached copy is written later, after the
    // first frame. Without these frames the comparison below would find no cached file.
    backend.Frames(2);
    EXPECT_EQ(Files::ReadAll(CachedPath("english")), pictavo::testing::ReadFixture("english.json"));
    EXPECT_TRUE(data->isLocalizedTextReady);
    EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Play");
    EXPECT_EQ(data->GetLocalizedValue(ElementType::level_complete_header), "Well done!");
    EXPECT_EQ(data->GetLocalizedValue(ElementType::info_button), "???"); // not in the file
    ASSERT_EQ(data->levelsData.size(), 2u);
    EXPECT_EQ(data->levelsData[1].name, "food");
    EXPECT_EQ(data->randomLetters, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
    EXPECT_TRUE(Log::Contains("random letter list a b c d e f g h i"));
    EXPECT_EQ(text::Culture(), "en");
}

TEST_F(Language, ChangedInstalledCopyReplacesTheCacheAndAnEqualOneLeavesItAlone) {
    Install("english", "english.json");
    DataManager* data = Boot();
    backend.Frames(2);
    // Taken after the two frames, when the cached file exists. The later comparisons are against
    // this one number: equal after a load of the same text, different after a load of a changed
    // one.
    const ino_t first = Inode(CachedPath("english"));
    ASSERT_NE(first, 0u);

    data->LoadLocalizedText("english"); // same text: not rewritten
    backend.Frames(2);
    EXPECT_EQ(Inode(CachedPath("english")), first);

    // This fixture has another label set, no catalogue and the single letter "x". The checks below
    // can therefore tell a full replacement from a merge: two categories or nine letters left over
    // from english.json would fail them.
    Install("english", "duplicate_label.json"); // an update changed the installed file
    data->LoadLocalizedText("english");
    backend.Frames(2);
    EXPECT_NE(Inode(CachedPath("english")), first);
    EXPECT_EQ(Files::ReadAll(CachedPath("english")), pictavo::testing::ReadFixture("duplicate_label.json"));
    EXPECT_EQ(data->GetLocalizedValue(ElementType::back_button), "Back");
    EXPECT_TRUE(data->levelsData.empty());
    EXPECT_EQ(data->randomLetters, (std::vector<std::string>{"x"}));
}

TEST_F(Language, TheCacheIsWrittenOnceTheFirstFrameIsUpOrSoonerWhenTheGameStops) {
    const std::string installed = pictavo::testing::ReadFixture("english.json");
    // Each row is one event that must bring the cached copy to disk. The loop runs one frame
    // before the event, so the first row has run three frames in all when the file is checked, and
    // the other rows have run just one.
    const std::vector<std::pair<const char*, std::function<void()>>> stops = {
        {"two frames", [&] { backend.Frames(2); }},
        {"paused", [] { Engine::Get().SetApplicationPaused(true); }},
        {"quit", [] { Engine::Get().Quit(); }},
        {"the service is gone", [] { Engine::Get().Reset(); }},
    };
    for (const auto& [what, stop] : stops) {
        SCOPED_TRACE(what);
        // The reset comes before the delete, because a reset can itself write a cached copy that
        // is still due, as the last row of the table shows. In the other order the file could come
        // back and spoil the check that it does not exist yet.
        Engine::Get().Reset();
        Files::Delete(CachedPath("english"));
        Install("english", "english.json");
        DataManager* data = Boot();
        ASSERT_TRUE(data->isLocalizedTextReady);
        backend.Frame(); // the first frame: drawn before the disk is touched
        EXPECT_FALSE(Files::Exists(CachedPath("english")));
        stop();
        EXPECT_EQ(Files::ReadAll(CachedPath("english")), installed);
    }
}

TEST_F(Language, ASecondLanguageReplacesLabelsAndCatalogueAndKeepsProgress) {
    Install("english", "english.json");
    Install("spanish", "spanish.json");
    DataManager* data = Boot();
    // The 5 coins here and the 105 expected at the end mean a starting balance of 100. Together
    // with the saved level they are the progress that the change of language must leave as it is.
    data->EarnCoins(5);
    data->SaveGameState(std::make_shared<LevelInfo>("animals", 2));

    data->LoadLocalizedText("spanish");
    EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Jugar");
    EXPECT_EQ(data->GetLocalizedValue(ElementType::back_button), "???"); // nothing merged from english
    EXPECT_EQ(data->GetLocalizedValue(ElementType::back_to_menu_button), "Menú");
    // English has two categories and Spanish one, so a size of 1 shows that the catalogue was
    // replaced and not added to.
    ASSERT_EQ(data->levelsData.size(), 1u);
    EXPECT_EQ(data->levelsData[0].localizedName, "Animales");
    EXPECT_EQ(data->randomLetters, (std::vector<std::string>{"a", "ñ", "ú"})); // written as character codes
    // Progress is found by the category's name, "animals", which is the same in both files; only
    // the localized name differs. Level 2 was saved under English, and it now leads to the Spanish
    // answer "gato".
    const CurrentTask task = data->GetData("animals");
    EXPECT_EQ(task.savedData->currentLevel, 2);
    EXPECT_EQ(task.rightAnswer, "gato");
    EXPECT_EQ(data->GetCoinsCount(), 105);
    EXPECT_EQ(text::Culture(), "es");
}

TEST_F(Language, TurkishSetsTheTurkishCaseRules) {
    Install("turkish", "turkish.json");
    PlayerPrefs::SetString("language", "turkish");
    DataManager* data = Boot();
    EXPECT_EQ(text::Culture(), "tr");
    // Under Turkish rules the small dotted i becomes the dotted capital İ. The usual rules would
    // give "KILITLI", so this fails if the culture is set by name but not used for the case
    // change.
    EXPECT_EQ(text::ToUpper("kilitli"), "KİLİTLİ");
    EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Başla");
}

TEST_F(Language, AMissingLanguageFallsBackAtOnceToTheFirstLanguageThatLoads) {
    Install("english", "english.json");
    DataManager* data = Boot();
    ASSERT_EQ(data->levelsData.size(), 2u);
    // No French file was installed, so this load has to fall back. The checks that follow cover
    // the whole result of a fallback: labels and catalogue of the language played, the preference
    // moved to it, an error in the log and no cached file for the language that failed.
    data->LoadLocalizedText("french");
    EXPECT_TRUE(data->isLocalizedTextReady);
    EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Play");
    EXPECT_EQ(data->levelsData.size(), 2u);
    EXPECT_EQ(PlayerPrefs::GetString("language"), "english");
    EXPECT_TRUE(Log::Contains("The language \"french\" could not be loaded; \"english\" is played instead", LogLevel::Error));
    EXPECT_FALSE(Files::Exists(CachedPath("french")));
}

// The same fallback as for a direct load, but reached from the stored preference during Boot(),
// when no earlier language is in memory to stay in place.
TEST_F(Language, AStoredLanguageWithoutAFileStartsTheSessionInTheFirstLanguageThatLoads) {
    Install("english", "english.json");
    Install("spanish", "spanish.json");
    PlayerPrefs::SetString("language", "french");
    DataManager* data = Boot();
    EXPECT_TRUE(data->isLocalizedTextReady);
    EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Play");
    ASSERT_EQ(data->levelsData.size(), 2u);
    // Spanish is installed too and has this category, so the answer tells which file was taken:
    // "dog" is the English one.
    EXPECT_EQ(data->GetData("animals").rightAnswer, "dog");
    EXPECT_EQ(PlayerPrefs::GetString("language"), "english");
    EXPECT_TRUE(Log::Contains("The language \"french\" could not be loaded; \"english\" is played instead", LogLevel::Error));
}

TEST_F(Language, ALanguageThatCannotBeReadAnywhereGivesWayToTheNextOneThatLoads) {
    // One combination of installed and cached English copies. A null pointer means that the file
    // is absent, which is a different case from a file with unusable text.
    struct Case {
        const char* what;
        const char* installed; // nullptr: no installed copy
        const char* cached;    // nullptr: no cached copy
    };
    // The first two rows are cut off in the middle and are not JSON at all. The third row is
    // well-formed JSON of the wrong shape: a list where an object belongs, and a filler letter of
    // two characters.
    const std::vector<Case> cases = {
        {"installed copy cut off, nothing cached", "{\"tasksData\": [", nullptr},
        {"no installed copy, cached copy cut off", nullptr, "{\"gameItems\": [{\"key\": 0"},
        {"both broken", "[1, 2]", "{\"randomLetters\": [\"ab\"]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts from a clean state: first the old session ends, so that nothing it
        // still has to write can land after the deletes, then the log and the files of the round
        // before are removed. An installed English copy left over from the first row would change
        // what the second row tests.
        Engine::Get().Reset();
        Log::ClearTail();
        Files::Delete(Files::Combine(streamingDir, "english.json"));
        Files::Delete(CachedPath("english"));
        Files::Delete(CachedPath("spanish"));
        PlayerPrefs::DeleteKey("language"); // english, the first language, is asked for
        if (c.installed) InstallText("english", c.installed);
        if (c.cached) {
            ASSERT_TRUE(Files::WriteAtomic(CachedPath("english"), c.cached));
        }
        Install("spanish", "spanish.json");

        DataManager* data = Boot();
        EXPECT_TRUE(data->isLocalizedTextReady);
        EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Jugar");
        ASSERT_EQ(data->levelsData.size(), 1u);
        EXPECT_EQ(data->levelsData[0].localizedName, "Animales");
        EXPECT_EQ(PlayerPrefs::GetString("language"), "spanish");
        EXPECT_TRUE(Log::Contains("The language \"english\" could not be loaded; \"spanish\" is played instead", LogLevel::Error));
        // A broken cached copy is not made worse: it is left as it was.
        if (c.cached) {
            EXPECT_EQ(Files::ReadAll(CachedPath("english")), c.cached);
        } else {
            EXPECT_FALSE(Files::Exists(CachedPath("english")));
        }

        // The next start goes straight to the language that loads.
        Engine::Get().Reset();
        // Cleared after the reset and before the second start, so the absence of "could not be
        // loaded" speaks for that start alone. With the message of the first start still in the
        // log the check would fail.
        Log::ClearTail();
        data = Boot();
        EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Jugar");
        EXPECT_FALSE(Log::Contains("could not be loaded"));
    }
}

TEST_F(Language, WhenNoLanguageLoadsAtAllTheOneInPlaceStays) {
    // The very first start with no file anywhere: nothing to show but the missing-label marks.
    {
        // The pointer lives in its own block because the reset below ends this session. The second
        // half boots again and uses a new pointer.
        DataManager* data = Boot();
        EXPECT_FALSE(data->isLocalizedTextReady);
        EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "???");
        EXPECT_TRUE(data->levelsData.empty());
        EXPECT_EQ(PlayerPrefs::GetString("language"), "english");
        EXPECT_TRUE(Log::Contains("No language file could be loaded", LogLevel::Error));
    }
    // English was loaded; then every file went away: the English labels and catalogue stay.
    Engine::Get().Reset();
    Install("english", "english.json");
    DataManager* data = Boot();
    // Lets the cached copy reach the disk before it is deleted. A write still due could otherwise
    // bring the English file back later, and the load below would have a language to fall back to.
    backend.Frames(2);
    Files::Delete(Files::Combine(streamingDir, "english.json"));
    Files::Delete(CachedPath("english"));
    Log::ClearTail();
    // Spanish was never installed and the English files are gone, so neither the language asked
    // for nor a fallback can load. What is in memory has to survive the attempt, culture included.
    data->LoadLocalizedText("spanish");
    EXPECT_TRUE(data->isLocalizedTextReady);
    EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Play");
    EXPECT_EQ(data->levelsData.size(), 2u);
    EXPECT_EQ(text::Culture(), "en");
    EXPECT_TRUE(Log::Contains("No language file could be loaded", LogLevel::Error));
}

TEST_F(Language, ABrokenInstalledCopyNeverReplacesAReadableCache) {
    Install("english", "english.json");
    DataManager* data = Boot(); // the update below comes before the cache is written: it is written first
    const std::string good = pictavo::testing::ReadFixture("english.json");
    // Makes sure that the first round starts with the cache still unwritten. The good text is then
    // only in memory when the broken file replaces the installed one, and the comparison in the
    // loop shows that it reached the disk all the same.
    ASSERT_FALSE(Files::Exists(CachedPath("english")));
    const std::vector<std::pair<const char*, const char*>> broken = {
        {"cut off", "{\"tasksData\": [{\"name\": \"ani"},
        {"not an object", "\"english\""},
        {"wrong type", "{\"gameItems\": [{\"key\": \"zero\", \"value\": \"Play\"}]}"},
        {"empty", ""},
    };
    for (const auto& [what, content] : broken) {
        SCOPED_TRACE(what);
        Log::ClearTail();
        InstallText("english", content); // a bad update of the installed file
        data->LoadLocalizedText("english");
        backend.Frames(2);
        EXPECT_EQ(Files::ReadAll(CachedPath("english")), good);
        EXPECT_TRUE(data->isLocalizedTextReady);
        EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Play");
        EXPECT_EQ(data->levelsData.size(), 2u);
        // A readable cache makes this a warning and not a change of language, so the error about a
        // language that could not be loaded must be absent. Both are checked because the labels
        // would read "Play" either way.
        EXPECT_TRUE(Log::Contains("the cached copy is played", LogLevel::Warning));
        EXPECT_FALSE(Log::Contains("could not be loaded"));
        // A restart with the update still in place plays the cached copy as well.
        Engine::Get().Reset();
        // The new session has no labels in memory to keep, so "Play" has to come from the cached
        // file this time. The session also carries on into the next round, which needs the new
        // pointer.
        data = Boot();
        EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Play");
        EXPECT_EQ(Files::ReadAll(CachedPath("english")), good);
    }
}

TEST_F(Language, WithoutAnInstalledCopyTheCacheThenTheAuthoringCopyIsUsed) {
    // The authoring copy is always the English file, whatever language is asked for.
    ASSERT_TRUE(Files::WriteAtomic(Files::DataPath() + "/Pictavo/Resources/english.json",
                                   pictavo::testing::ReadFixture("english.json")));
    // Spanish has neither an installed nor a cached copy at this point, so the authoring copy is
    // the one left. The label "Play" and not "Jugar" shows that its English text is what was read.
    PlayerPrefs::SetString("language", "spanish");
    DataManager* data = Boot();
    EXPECT_TRUE(data->isLocalizedTextReady);
    EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Play");
    EXPECT_TRUE(Log::Contains("could not be read", LogLevel::Warning));

    // A cached copy from an earlier run wins over the authoring copy, and is not destroyed by a
    // failed read of the installed copy.
    ASSERT_TRUE(Files::WriteAtomic(CachedPath("spanish"), pictavo::testing::ReadFixture("spanish.json")));
    data->LoadLocalizedText("spanish");
    EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Jugar");
    EXPECT_EQ(Files::ReadAll(CachedPath("spanish")), pictavo::testing::ReadFixture("spanish.json"));
}

TEST_F(Language, AnInvalidFileIsLoggedAndTheFirstLanguageThatLoadsIsPlayed) {
    Install("english", "english.json");
    DataManager* data = Boot();
    // The brackets match, so this is well-formed JSON, and it is the depth of 100,000 lists that
    // has to be refused. They sit in an extra field beside a usable label: if the file were
    // accepted, the play button would read "Jugar". The string must outlive the table below, which
    // keeps only a pointer to its characters.
    const std::string deep = "{\"gameItems\": [{\"key\": 0, \"value\": \"Jugar\", \"note\": " +
                             std::string(100'000, '[') + std::string(100'000, ']') + "}]}";
    const std::vector<std::pair<const char*, const char*>> broken = {
        {"cut off", "{\"tasksData\": [{\"name\": \"ani"},
        {"not an object", "\"english\""},
        {"wrong type", "{\"gameItems\": [{\"key\": \"zero\", \"value\": \"Play\"}]}"},
        {"bad filler letter", "{\"randomLetters\": [\"ab\"]}"},
        {"nested too deep", deep.c_str()},
    };
    for (const auto& [what, content] : broken) {
        SCOPED_TRACE(what);
        Log::ClearTail();
        // Set again in every round, because the fallback of the round before moved the preference
        // to English. Without this line the check for "english" further down would pass even if
        // the fallback stored nothing.
        PlayerPrefs::SetString("language", "spanish");
        InstallText("spanish", content);
        data->LoadLocalizedText("spanish");
        EXPECT_TRUE(data->isLocalizedTextReady);
        EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Play");
        EXPECT_EQ(data->levelsData.size(), 2u); // the English catalogue
        EXPECT_EQ(data->levelsData[0].localizedName, "Animals");
        EXPECT_TRUE(Log::Contains("The language file spanish.json is not valid", LogLevel::Error));
        EXPECT_EQ(PlayerPrefs::GetString("language"), "english"); // the next start asks for a good one
        EXPECT_FALSE(Files::Exists(CachedPath("spanish")));
    }
}

TEST_F(Language, AByteThatIsNotUtf8CostsOneCharacterOfTheLanguage) {
    std::string text = pictavo::testing::ReadFixture("english.json");
    const size_t play = text.find("\"Play\"");
    // The replacement needs a real position: with npos the replace below would throw instead of
    // failing with a clear message.
    ASSERT_NE(play, std::string::npos);
    // Six characters are replaced, the four letters and both quotes. The byte E4 would open a
    // sequence of three bytes in UTF-8, but "y" cannot continue one, so just that byte is lost and
    // the "y" stays. The escape ends before the "y" because that is no hexadecimal digit; a letter
    // from a to f there would be taken into it.
    text.replace(play, 6, "\"Pl\xE4y\""); // a Latin-1 "ä"
    InstallText("english", text);
    DataManager* data = Boot();
    backend.Frames(2);
    EXPECT_TRUE(data->isLocalizedTextReady);
    EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Pl\uFFFDy");
    EXPECT_EQ(data->levelsData.size(), 2u);
    EXPECT_TRUE(Log::Contains("The language file english.json: 1 byte sequence that is not UTF-8 reads as U+FFFD",
                              LogLevel::Warning));
    EXPECT_EQ(Files::ReadAll(CachedPath("english")), text); // the cache mirrors the installed bytes
}

TEST_F(Language, LabelDefinedTwiceKeepsItsFirstTextWithAWarning) {
    Install("english", "duplicate_label.json");
    DataManager* data = Boot();
    EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Play");
    // The repeated label costs nothing else: another label of the same file is still read and the
    // file still counts as valid.
    EXPECT_EQ(data->GetLocalizedValue(ElementType::back_button), "Back");
    EXPECT_TRUE(Log::Contains("defines the label 0 twice", LogLevel::Warning));
}

TEST_F(Language, MalformedPrefilledRangeIsDroppedWithAWarning) {
    // Two puzzles that differ in their range: [1] has one entry and is malformed, [1, 2] has two
    // and is kept.
    InstallText("english", R"({"tasksData": [{"name": "a", "localizedName": "A", "gameType": 0, "orderNumber": 1,
        "Levels": [{"number": 1, "rightAnswer": "sun", "cost": 0, "openRange": [1]},
                   {"number": 2, "rightAnswer": "moon", "cost": 0, "openRange": [1, 2]}]}],
        "gameItems": [], "randomLetters": []})");
    DataManager* data = Boot();
    EXPECT_FALSE(data->GetData("a").openLetterFieldsIndexes);
    EXPECT_TRUE(Log::Contains("pre-filled range", LogLevel::Warning));
    // Moves the saved progress to the second puzzle, since GetData answers for the current level.
    // Its range arriving whole shows that the bad one before it cost neither the file nor its
    // neighbour.
    data->SaveGameState(std::make_shared<LevelInfo>("a", 2));
    EXPECT_EQ(data->GetData("a").openLetterFieldsIndexes, (std::vector<int32_t>{1, 2}));
}

// The display form is optional: a file without it loads as before, and one that spells another word
// than its answer is dropped with a warning, since it would name the wrong thing on the share card.
TEST_F(Language, ADisplayFormIsReadWhereGivenAndDroppedWhereItIsNotTheAnswer) {
    // The list and the locales are set before Boot(), so that "german" is a known language when
    // the stored preference is read.
    config.Languages = {"english", "german"};
    config.locales = {{"english", "en"}, {"german", "de"}};
    // One puzzle for each case: capitals added, "ß" written for "ss", no display form, another
    // word, and a number where text belongs. The first two still spell their answer and are kept;
    // the other three end without a display form.
    InstallText("german", R"({"tasksData": [{"name": "a", "localizedName": "A", "gameType": 0, "orderNumber": 1,
        "Levels": [{"number": 1, "rightAnswer": "katze und maus", "displayAnswer": "Katze und Maus", "cost": 0},
                   {"number": 2, "rightAnswer": "fussball", "displayAnswer": "Fußball", "cost": 0},
                   {"number": 3, "rightAnswer": "hund", "cost": 0},
                   {"number": 4, "rightAnswer": "wolf", "displayAnswer": "Hund", "cost": 0},
                   {"number": 5, "rightAnswer": "bär", "displayAnswer": 7, "cost": 0}]}],
        "gameItems": [], "randomLetters": []})");
    PlayerPrefs::SetString("language", "german");
    DataManager* data = Boot();
    const std::optional<std::string> want[] = {"Katze und Maus", "Fußball", std::nullopt, std::nullopt, std::nullopt};
    for (int level = 1; level <= 5; ++level) {
        // Puzzles count from 1 and the array from 0, hence level - 1 below. Saving the level first
        // is what makes GetData return that puzzle.
        data->SaveGameState(std::make_shared<LevelInfo>("a", level));
        EXPECT_EQ(data->GetData("a").displayAnswer, want[level - 1]) << "puzzle " << level;
    }
    // Puzzle 4 alone gets this warning. A missing form is no mistake, and the number in puzzle 5
    // is dropped without being compared with the answer in the log.
    EXPECT_EQ(Log::Count("which is not its answer"), 1);
    EXPECT_TRUE(Log::Contains("writes puzzle 4 of \"a\" as \"Hund\"", LogLevel::Warning));
}

// A puzzle without an answer would be solved by the first tap and pay its coins: it is left out, and
// the puzzles after it keep the pictures of their places in the file.
TEST_F(Language, PuzzlesWithoutAnAnswerAreLeftOutWithAWarning) {
    // Three ways to have no answer: empty text, spaces alone and no field at all. Puzzles 1 and 5
    // are the two that remain.
    InstallText("english", R"({"tasksData": [{"name": "a", "localizedName": "A", "gameType": 0, "orderNumber": 1,
        "Levels": [{"number": 1, "rightAnswer": "sun", "cost": 0}, {"number": 2, "rightAnswer": "", "cost": 0},
                   {"number": 3, "rightAnswer": "  ", "cost": 0}, {"number": 4, "cost": 0},
                   {"number": 5, "rightAnswer": "full moon", "cost": 0}]}],
        "gameItems": [], "randomLetters": []})");
    DataManager* data = Boot();
    ASSERT_NE(data->GetTasksInfo("a"), nullptr);
    ASSERT_EQ(data->GetTasksInfo("a")->size(), 2u);
    EXPECT_EQ(Log::Count("has no answer; it is left out"), 3);
    EXPECT_TRUE(Log::Contains("puzzle 2 of \"a\" has no answer", LogLevel::Warning));
    CurrentTask task = data->GetData("a");
    EXPECT_EQ(task.rightAnswer, "sun");
    EXPECT_EQ(task.pictureNumber, 1);
    EXPECT_EQ(task.dirLength, 2);
    // Level 2 is now the second puzzle that remains, which stands fifth in the file. The level
    // follows the shortened list, so the answer is "full moon", while the picture keeps the number
    // 5.
    data->SaveGameState(std::make_shared<LevelInfo>("a", 2));
    task = data->GetData("a");
    EXPECT_EQ(task.rightAnswer, "full moon");
    EXPECT_EQ(task.pictureNumber, 5);
}

TEST_F(Language, StoredLanguageThatIsNoLanguageNameIsIgnoredAndNothingOutsideTheFoldersIsTouched) {
    // The streaming folder sits one level down in a folder of this test, with a bait file beside it
    // where "../x" would lead.
    const std::string outside = pictavo::testing::MakeTempDir("outside");
    std::filesystem::remove_all(streamingDir);
    // The folder that Files reads from and the fixture's own variable have to change together, and
    // before Install, so that the English file goes where Boot() will look for it.
    Files::SetStreamingAssetsPath(outside + "/streaming");
    streamingDir = outside + "/streaming";
    Install("english", "english.json");
    ASSERT_TRUE(Files::WriteAtomic(outside + "/x.json", pictavo::testing::ReadFixture("spanish.json")));
    // The first value shows what the bait is for: joined to the streaming folder, "../x" leads to
    // the x.json beside it, a valid Spanish file. Had it been followed, the play button would read
    // "Jugar" and not "Play".
    const std::vector<std::string> hostile = {"../x", "a/b", "", "..", "/etc/passwd", "..\\x", outside + "/evil"};
    for (const auto& value : hostile) {
        SCOPED_TRACE(value);
        Engine::Get().Reset();
        Log::ClearTail();
        PlayerPrefs::SetString("language", value);
        DataManager* data = Boot();
        EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Play"); // english
        EXPECT_TRUE(Log::Contains("is not a language name", LogLevel::Error));
        EXPECT_EQ(Files::List(outside), (std::vector<std::string>{"x.json"}));
        // Asked directly, the load refuses too and changes nothing.
        data->LoadLocalizedText(value);
        EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Play");
    }
    // No frame runs in this test; the English copy is in the cache because the reset at the start
    // of a round writes what the session before still had due. Nothing else but the preferences
    // may be there, so none of the refused values left a file.
    EXPECT_EQ(Files::List(dataDir), (std::vector<std::string>{"english.json", "prefs.json"}));
    std::error_code ec;
    std::filesystem::remove_all(outside, ec);
}

TEST_F(Language, InstalledCopyIsReadThroughThePackageReader) {
    std::vector<std::string> asked;
    // Notes the path and answers with the Spanish text whatever is asked for. No file is
    // installed, so the label "Jugar" can come only through this reader.
    Files::SetPackageReader([&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        return pictavo::testing::ReadFixture("spanish.json");
    });
    PlayerPrefs::SetString("language", "spanish");
    DataManager* data = Boot();
    // The reader gets the full path in the streaming folder and is asked once: a second read, or a
    // try at another language first, would make the list longer.
    EXPECT_EQ(asked, (std::vector<std::string>{streamingDir + "/spanish.json"}));
    EXPECT_EQ(data->GetLocalizedValue(ElementType::play_button), "Jugar");
}
