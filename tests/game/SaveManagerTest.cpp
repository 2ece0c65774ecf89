// The save store: list order, shared records, the file layout, and what happens to a save file that
// cannot be read or written.
#include "game/data/SaveManager.h"
#include "support/BlockedFolder.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

using namespace pictavo;

namespace {
class SaveStore : public pictavo::testing::EngineFixture {
protected:
    std::string Path() const { return Files::Combine(dataDir, "saves.json"); }
    nlohmann::json FileJson() const { return nlohmann::json::parse(Files::ReadAll(Path()).value()); }
    static std::vector<std::string> NamesIn(const nlohmann::json& save) {
        std::vector<std::string> names;
        for (const auto& e : save["levelsInfo"]) names.push_back(e["directoryName"]);
        return names;
    }
};

LevelInfoRef Info(const std::string& name, int level) { return std::make_shared<LevelInfo>(name, level); }
} // namespace

TEST_F(SaveStore, NewSaveStartsWithStartCoinsAndWritesNothingUntilSaved) {
    SaveManager store(Path(), 100);
    EXPECT_EQ(store.GetCoins(), 100);
    EXPECT_TRUE(store.saveData.levelsInfo.empty());
    EXPECT_FALSE(std::filesystem::exists(Path()));
    store.SetDirectoryState(Info("animals", 2));
    store.SetCoinsData(130);
    EXPECT_FALSE(std::filesystem::exists(Path()));
    ASSERT_TRUE(store.Save(Path()));
    const auto file = FileJson();
    EXPECT_EQ(file["coinsCount"], 130);
    ASSERT_EQ(file["levelsInfo"].size(), 1u);
    EXPECT_EQ(file["levelsInfo"][0]["directoryName"], "animals");
    EXPECT_EQ(file["levelsInfo"][0]["currentLevel"], 2);
}

TEST_F(SaveStore, StoringMovesTheCategoryToTheEndAndNeverDuplicatesIt) {
    SaveManager store(Path(), 0);
    store.SetDirectoryState(Info("A", 1));
    store.SetDirectoryState(Info("B", 4));
    store.SetDirectoryState(Info("A", 3));
    EXPECT_EQ(store.GetUnlockedDirectories(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(store.GetDirectoryState("A")->currentLevel, 3); // replaced, not kept twice
    store.Save(Path());
    EXPECT_EQ(NamesIn(FileJson()), (std::vector<std::string>{"B", "A"}));
    // Storing the record already in the list moves it to the end as well.
    store.SetDirectoryState(store.GetDirectoryState("B"));
    EXPECT_EQ(store.GetUnlockedDirectories(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(SaveStore, StoredRecordIsSharedAndUnknownCategoriesGetFreshRecordsThatAreNotAdded) {
    SaveManager store(Path(), 0);
    EXPECT_EQ(store.GetDirectoryState("nowhere")->currentLevel, 1); // empty list
    store.SetDirectoryState(Info("A", 1));
    LevelInfoRef fresh = store.GetDirectoryState("B");
    EXPECT_EQ(fresh->directoryName, "B");
    EXPECT_EQ(fresh->currentLevel, 1);
    EXPECT_EQ(store.GetUnlockedDirectories(), (std::vector<std::string>{"A"}));

    LevelInfoRef stored = store.GetDirectoryState("A");
    EXPECT_EQ(stored, store.GetDirectoryState("A")); // the same object each time
    stored->currentLevel++;
    store.Save(Path());
    EXPECT_EQ(FileJson()["levelsInfo"][0]["currentLevel"], 2);
}

TEST_F(SaveStore, FileHasEveryFieldInLayoutOrderAndRoundTripsUnchanged) {
    {
        SaveManager store(Path(), 7);
        auto a = Info("animals", 3);
        a->lettersOppened = 2;
        a->isLettersRemoved = true;
        a->revealedLettersIndex = std::vector<int32_t>{4, 1};
        store.SetDirectoryState(a);
        store.SetDirectoryState(Info("food", 1));
        ASSERT_TRUE(store.Save(Path()));
    }
    const std::string first = Files::ReadAll(Path()).value();
    const auto file = nlohmann::ordered_json::parse(first);
    std::vector<std::string> keys;
    for (const auto& [k, v] : file["levelsInfo"][1].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"directoryName", "currentLevel", "lettersOppened", "isLettersRemoved",
                                              "openedPictures", "openedPlanks", "revealedLettersIndex", "maskPath"}));
    EXPECT_EQ(file["levelsInfo"][1]["openedPlanks"], nlohmann::json::array()); // absent arrays are written empty
    EXPECT_EQ(file["levelsInfo"][1]["revealedLettersIndex"], nlohmann::json::array());
    EXPECT_EQ(file["levelsInfo"][1]["maskPath"], "");
    EXPECT_NE(first.find("\n  \"levelsInfo\""), std::string::npos); // indented

    SaveManager again(Path(), 0);
    EXPECT_EQ(again.GetCoins(), 7);
    EXPECT_EQ(again.GetDirectoryState("animals")->revealedLettersIndex, (std::vector<int32_t>{4, 1}));
    ASSERT_TRUE(again.Save(Path()));
    EXPECT_EQ(Files::ReadAll(Path()).value(), first);
}

TEST_F(SaveStore, ZeroingLettersResetsOnlyTheSolveCounts) {
    SaveManager store(Path(), 0);
    for (const char* name : {"A", "B", "C"}) {
        auto info = Info(name, 5);
        info->lettersOppened = 3;
        info->isLettersRemoved = true;
        info->revealedLettersIndex = std::vector<int32_t>{2};
        store.SetDirectoryState(info);
    }
    store.ZeroingLetters();
    for (const auto& e : store.saveData.levelsInfo) {
        EXPECT_EQ(e->lettersOppened, 0);
        EXPECT_EQ(e->currentLevel, 5);
        EXPECT_TRUE(e->isLettersRemoved);
        EXPECT_EQ(e->revealedLettersIndex, (std::vector<int32_t>{2}));
    }
}

TEST_F(SaveStore, FileDeletedWhileRunningIsWrittenAgainComplete) {
    SaveManager store(Path(), 50);
    store.SetDirectoryState(Info("A", 2));
    store.Save(Path());
    ASSERT_TRUE(Files::Delete(Path()));
    store.SetDirectoryState(Info("B", 1));
    ASSERT_TRUE(store.Save(Path()));
    const auto file = FileJson();
    EXPECT_EQ(file["coinsCount"], 50);
    EXPECT_EQ(NamesIn(file), (std::vector<std::string>{"A", "B"}));
}

TEST_F(SaveStore, UnreadableFileIsMovedAsideWithoutOverwritingOlderCopiesAndANewSaveStarts) {
    struct Case { const char* what; std::string content; };
    const std::vector<Case> cases = {
        {"cut in the middle", "{\"coinsCount\": 40, \"levelsInfo\": [{\"directoryName\": \"an"},
        {"not an object", "[1, 2, 3]"},
        {"a bare text", "\"coins\""},
        {"not JSON at all", "saved on Tuesday"},
        {"empty object cut", "{"},
    };
    std::vector<std::string> expectedAside = {Path() + ".corrupt"};
    for (size_t i = 1; i < cases.size(); ++i) expectedAside.push_back(Path() + ".corrupt." + std::to_string(i));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        Log::ClearTail();
        ASSERT_TRUE(Files::WriteAtomic(Path(), cases[i].content));
        SaveManager store(Path(), 100);
        EXPECT_EQ(store.GetCoins(), 100);
        EXPECT_TRUE(store.saveData.levelsInfo.empty());
        EXPECT_FALSE(std::filesystem::exists(Path()));
        EXPECT_EQ(Files::ReadAll(expectedAside[i]), cases[i].content);
        EXPECT_TRUE(Log::Contains("could not be read", LogLevel::Error));
        EXPECT_TRUE(Log::Contains("kept as " + expectedAside[i], LogLevel::Error));
    }
    // The earlier copies are all still there, untouched.
    EXPECT_EQ(Files::ReadAll(Path() + ".corrupt"), cases[0].content);
}

TEST_F(SaveStore, FailedWriteKeepsThePreviousFileAndTheDataInMemory) {
    SaveManager store(Path(), 10);
    store.SetDirectoryState(Info("A", 2));
    ASSERT_TRUE(store.Save(Path()));
    const std::string before = Files::ReadAll(Path()).value();

    // No temporary file can be made: a file stands where the folder was.
    auto blocked = std::make_unique<pictavo::testing::BlockedFolder>(dataDir);
    store.SetCoinsData(999);
    store.SetDirectoryState(Info("B", 1));
    Log::ClearTail();
    EXPECT_FALSE(store.Save(Path()));
    blocked.reset();
    EXPECT_EQ(Files::ReadAll(Path()).value(), before);
    EXPECT_TRUE(Log::Contains("could not be written", LogLevel::Error));
    EXPECT_EQ(store.GetCoins(), 999);
    EXPECT_EQ(store.GetUnlockedDirectories(), (std::vector<std::string>{"A", "B"}));

    // Once the obstacle is gone the next write goes through.
    EXPECT_TRUE(store.Save(Path()));
    EXPECT_EQ(FileJson()["coinsCount"], 999);
}

TEST_F(SaveStore, WriteOntoAFolderFailsCleanly) {
    std::filesystem::create_directories(Path());
    SaveManager store(Path(), 10); // a folder is no save file: a new save
    EXPECT_EQ(store.GetCoins(), 10);
    Log::ClearTail();
    EXPECT_FALSE(store.Save(Path()));
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
    EXPECT_TRUE(Log::Contains("could not be written", LogLevel::Error));
}

TEST_F(SaveStore, UnreadableFileThatCannotBePutAsideIsNeverOverwritten) {
    // A name so long that no ".corrupt" name fits beside it: the file can be neither moved nor copied.
    const std::string path = Files::Combine(dataDir, std::string(250, 's'));
    ASSERT_TRUE(Files::WriteAtomic(path, "{\"coinsCount\": 12"));
    SaveManager store(path, 100);
    EXPECT_EQ(store.GetCoins(), 100);
    EXPECT_TRUE(Log::Contains("will not be overwritten", LogLevel::Error));
    store.SetCoinsData(5);
    EXPECT_FALSE(store.Save(path));
    EXPECT_EQ(Files::ReadAll(path), "{\"coinsCount\": 12");
    // Another file is written as usual.
    EXPECT_TRUE(store.Save(Path()));
    EXPECT_EQ(FileJson()["coinsCount"], 5);
}

namespace {
std::string Entry(const std::string& name, const std::string& fields) {
    return "{\"directoryName\": \"" + name + "\"" + (fields.empty() ? "" : ", " + fields) + "}";
}
std::string Save(const std::string& coins, const std::vector<std::string>& entries) {
    std::string list;
    for (const auto& e : entries) list += (list.empty() ? "" : ", ") + e;
    return "{" + (coins.empty() ? "" : "\"coinsCount\": " + coins + ", ") + "\"levelsInfo\": [" + list + "]}";
}
} // namespace

TEST_F(SaveStore, DamagedFieldsAreRepairedOneByOneTheRestIsKeptAndTheOriginalIsCopiedAside) {
    const std::string food = Entry("food", "\"currentLevel\": 6, \"lettersOppened\": 1, \"revealedLettersIndex\": [3, 0]");
    struct Case {
        const char* what;
        std::string content;
        int coins;
        std::vector<std::pair<std::string, int>> levels; // the categories kept, with their currentLevel
        const char* logged;                              // a piece of the repair's log line
    };
    const Case cases[] = {
        {"a flag given as a number", Save("40", {Entry("animals", "\"currentLevel\": 5, \"isLettersRemoved\": 1"), food}),
         40, {{"animals", 5}, {"food", 6}}, "isLettersRemoved of \"animals\" is 1, not true or false; false is used"},
        {"a level given as a text", Save("40", {Entry("animals", "\"currentLevel\": \"7\""), food}),
         40, {{"animals", 7}, {"food", 6}}, "currentLevel of \"animals\" is \"7\", a number written as text; 7 is used"},
        {"a level given as a word", Save("40", {Entry("animals", "\"currentLevel\": \"seven\""), food}),
         40, {{"animals", 1}, {"food", 6}}, "currentLevel of \"animals\" is \"seven\", not a whole number; 1 is used"},
        {"a level given as a text beyond every catalogue", Save("40", {Entry("animals", "\"currentLevel\": \"99999999999\""), food}),
         40, {{"animals", 1000000}, {"food", 6}}, "is \"99999999999\", more than any category holds; 1000000 is used"},
        {"a level of 0", Save("40", {Entry("animals", "\"currentLevel\": 0"), food}),
         40, {{"animals", 1}, {"food", 6}}, "currentLevel of \"animals\" is 0, below 1; 1 is used"},
        {"a negative level", Save("40", {Entry("animals", "\"currentLevel\": -2147483648"), food}),
         40, {{"animals", 1}, {"food", 6}}, "currentLevel of \"animals\" is -2147483648, below 1"},
        {"a level beyond every catalogue", Save("40", {Entry("animals", "\"currentLevel\": 99999999999"), food}),
         40, {{"animals", 1000000}, {"food", 6}}, "more than any category holds; 1000000 is used"},
        {"a balance beyond 32 bits", Save("99999999999", {food}),
         2147483647, {{"food", 6}}, "coinsCount is 99999999999, more than a balance can hold; 2147483647 is used"},
        {"a balance given as a word", Save("\"lots\"", {food}), 100, {{"food", 6}}, "coinsCount is \"lots\""},
        {"a balance given as a text", Save("\"500\"", {food}), 500, {{"food", 6}},
         "coinsCount is \"500\", a number written as text; 500 is used"},
        {"a balance given as a text beyond 32 bits", Save("\"99999999999\"", {food}), 2147483647, {{"food", 6}},
         "coinsCount is \"99999999999\", more than a balance can hold; 2147483647 is used"},
        {"a negative balance given as a text", Save("\"-3\"", {food}), 0, {{"food", 6}},
         "coinsCount is \"-3\", a negative balance; 0 is used"},
        {"a negative balance", Save("-25", {food}), 0, {{"food", 6}}, "a negative balance; 0 is used"},
        {"no balance at all", Save("", {food}), 100, {{"food", 6}}, "coinsCount is missing; the start balance of 100"},
        {"an entry that is no object", Save("40", {"3", food}), 40, {{"food", 6}}, "a progress entry is 3, not an object"},
        {"an entry without a name", Save("40", {"{\"currentLevel\": 4}", food}), 40, {{"food", 6}}, "has no category name"},
        {"a category listed twice", Save("40", {food, Entry("food", "\"currentLevel\": 2")}),
         40, {{"food", 6}}, "levelsInfo lists \"food\" twice; the later entry is dropped"},
        {"progress that is no list", "{\"coinsCount\": 40, \"levelsInfo\": 7}", 40, {}, "levelsInfo is 7, not a list"},
    };
    int copies = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearTail();
        ASSERT_TRUE(Files::WriteAtomic(Path(), c.content));
        SaveManager store(Path(), 100);
        EXPECT_EQ(store.GetCoins(), c.coins);
        std::vector<std::pair<std::string, int>> levels;
        for (const auto& e : store.saveData.levelsInfo) levels.emplace_back(e->directoryName, e->currentLevel);
        EXPECT_EQ(levels, c.levels);
        EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Warning)) << "no log line with: " << c.logged;
        // The original stays in place and a copy of it is kept aside, numbered like the unreadable ones.
        const std::string aside = Path() + ".corrupt" + (copies ? "." + std::to_string(copies) : "");
        ++copies;
        EXPECT_EQ(Files::ReadAll(Path()), c.content);
        EXPECT_EQ(Files::ReadAll(aside), c.content);
        EXPECT_TRUE(Log::Contains("was repaired; the original is kept as " + aside, LogLevel::Warning));
    }
}

TEST_F(SaveStore, ARepairKeepsEveryGoodFieldOfTheEntryAndDropsOnlyBadSlots) {
    ASSERT_TRUE(Files::WriteAtomic(Path(), Save("40", {Entry("animals", "\"currentLevel\": 3, \"lettersOppened\": 2, "
                                                                       "\"isLettersRemoved\": true, \"revealedLettersIndex\": "
                                                                       "[\"0\", 4, -1, 2.5, \"x\", 1], \"maskPath\": 9")})));
    SaveManager store(Path(), 100);
    const LevelInfoRef animals = store.GetDirectoryState("animals");
    EXPECT_EQ(animals->currentLevel, 3);
    EXPECT_EQ(animals->lettersOppened, 2);
    EXPECT_TRUE(animals->isLettersRemoved);
    EXPECT_EQ(animals->revealedLettersIndex, (std::vector<int32_t>{0, 4, 1}));
    EXPECT_EQ(animals->maskPath.value_or(""), "");
    EXPECT_TRUE(Log::Contains("revealedLettersIndex of \"animals\" holds \"0\", a number written as text; 0 is used"));
    for (const char* bad : {"-1", "2.5", "\"x\""})
        EXPECT_TRUE(Log::Contains(std::string("revealedLettersIndex of \"animals\" holds ") + bad + ", not a slot number"))
            << bad;
    // Written back, the repaired entry is a save like any other.
    ASSERT_TRUE(store.Save(Path()));
    EXPECT_EQ(FileJson()["levelsInfo"][0]["revealedLettersIndex"], nlohmann::json::array({0, 4, 1}));
}

TEST_F(SaveStore, ASoundFileIsNeitherRepairedNorCopiedAside) {
    {
        SaveManager store(Path(), 7);
        store.SetDirectoryState(Info("animals", 3));
        ASSERT_TRUE(store.Save(Path()));
    }
    Log::ClearTail();
    SaveManager again(Path(), 0);
    EXPECT_EQ(again.GetCoins(), 7);
    EXPECT_FALSE(std::filesystem::exists(Path() + ".corrupt"));
    EXPECT_FALSE(Log::Contains("The save file", LogLevel::Warning));
}

TEST_F(SaveStore, AFileNestedTooDeepIsMovedAsideAndANewSaveStarts) {
    const auto deep = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const std::string food = Entry("food", "\"currentLevel\": 6");
    struct Case { const char* what; std::string content; };
    const Case cases[] = {
        {"a mask path", Save("40", {Entry("animals", "\"maskPath\": " + deep(100'000)), food})},
        {"a balance", Save(deep(40'000), {food})},
        {"a whole entry", Save("40", {deep(100'000), food})},
        {"a field nobody reads", Save("40", {Entry("animals", "\"notes\": " + deep(65)), food})},
    };
    int aside = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearTail();
        ASSERT_TRUE(Files::WriteAtomic(Path(), c.content));
        SaveManager store(Path(), 100);
        EXPECT_EQ(store.GetCoins(), 100);
        EXPECT_TRUE(store.saveData.levelsInfo.empty());
        EXPECT_TRUE(Log::Contains("could not be read (it nests deeper than 64 levels)", LogLevel::Error));
        const std::string kept = Path() + ".corrupt" + (aside ? "." + std::to_string(aside) : "");
        ++aside;
        EXPECT_EQ(Files::ReadAll(kept), c.content);
        EXPECT_TRUE(store.Save(Path()));
    }
}

TEST_F(SaveStore, AByteThatIsNotUtf8CostsOneCharacterAndTheRestIsRepairedAsUsual) {
    // A mask path with a Latin-1 "é", a category cut in the middle of a character, a level as text.
    const std::string content = Save("40", {Entry("animals", "\"currentLevel\": 5, \"maskPath\": \"caf\xE9.png\""),
                                            Entry("fo\xC3", "\"currentLevel\": \"3\"")});
    ASSERT_TRUE(Files::WriteAtomic(Path(), content));
    SaveManager store(Path(), 100);
    EXPECT_EQ(store.GetCoins(), 40);
    ASSERT_EQ(store.GetUnlockedDirectories(), (std::vector<std::string>{"animals", "fo\uFFFD"}));
    EXPECT_EQ(store.GetDirectoryState("animals")->currentLevel, 5);
    EXPECT_EQ(store.GetDirectoryState("animals")->maskPath, "caf\uFFFD.png");
    EXPECT_EQ(store.GetDirectoryState("fo\uFFFD")->currentLevel, 3);
    EXPECT_TRUE(Log::Contains("The save file " + Path() + ": 2 byte sequences that are not UTF-8 read as U+FFFD",
                              LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("currentLevel of \"fo\uFFFD\" is \"3\", a number written as text; 3 is used"));
    EXPECT_TRUE(Log::Contains("was repaired; the original is kept as " + Path() + ".corrupt", LogLevel::Warning));
    EXPECT_EQ(Files::ReadAll(Path() + ".corrupt"), content);
    EXPECT_EQ(Files::ReadAll(Path()), content);
    // Written back, it is a sound file.
    ASSERT_TRUE(store.Save(Path()));
    Log::ClearTail();
    SaveManager again(Path(), 100);
    EXPECT_EQ(again.GetDirectoryState("animals")->maskPath, "caf\uFFFD.png");
    EXPECT_FALSE(Log::Contains("The save file", LogLevel::Warning));
}
