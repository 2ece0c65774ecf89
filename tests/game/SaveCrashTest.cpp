// The save file survives the game being killed in the middle of writing it: a child process saves in
// a tight loop and is killed with SIGKILL at random moments; every time, "saves.json" must still be
// a complete save, and no progress may go backwards.
#include "game/data/SaveManager.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>
#include <random>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace pictavo;

namespace {
using SaveCrash = pictavo::testing::EngineFixture;

[[noreturn]] void SaveForever(const std::string& path) {
    SaveManager store(path, 0);
    auto info = std::make_shared<LevelInfo>("animals", 1);
    info->revealedLettersIndex = std::vector<int32_t>(64, 3); // a file of a few kilobytes
    store.SetDirectoryState(info);
    for (int32_t coins = store.GetCoins();; ++coins) {
        store.SetCoinsData(coins + 1);
        info->currentLevel = coins + 1;
        store.Save(path);
    }
}
int32_t SavedCoins(const std::string& path) {
    const auto text = Files::ReadAll(path);
    if (!text) return -1;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    return json.is_object() ? json.value("coinsCount", -1) : -1;
}
} // namespace

TEST_F(SaveCrash, KilledWhileSavingLeavesACompleteFileEveryTime) {
    const std::string path = Files::Combine(dataDir, "saves.json");
    {
        // Coins and level go up together from the first puzzle (a level of 0 would be repaired on reading).
        SaveManager first(path, 1);
        first.SetDirectoryState(std::make_shared<LevelInfo>("animals", 1));
        ASSERT_TRUE(first.Save(path));
    }
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int32_t last = 0;
    constexpr int kRuns = 200;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(path);
        // Let the child get going (a loaded machine may start it late), then kill it at a random moment.
        for (int waited = 0; waited < 5000 && SavedCoins(path) <= last; ++waited) ::usleep(1000);
        ::usleep(useconds_t(delayUs(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself in run " << run;

        const auto text = Files::ReadAll(path);
        ASSERT_TRUE(text) << "no save file after run " << run;
        DataToSave save;
        ASSERT_NO_THROW(save = nlohmann::json::parse(*text).get<DataToSave>()) << "run " << run << ":\n" << *text;
        ASSERT_GE(save.coinsCount, last) << "progress went backwards in run " << run;
        ASSERT_EQ(save.levelsInfo.size(), 1u) << "run " << run;
        EXPECT_EQ(save.levelsInfo[0]->currentLevel, save.coinsCount) << "run " << run;
        last = save.coinsCount;
        ASSERT_FALSE(Files::Exists(path + ".corrupt")) << "a save was found unreadable in run " << run;
    }
    RecordProperty("saves", last);
    EXPECT_GE(last, kRuns) << "the children hardly saved at all; the test proves nothing";
}
