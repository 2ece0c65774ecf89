// One game at a time writes a data folder: the lock is held by the first game, refused to a second
// one (another process, or a second lock of the same process, as a second window would take it),
// and free again as soon as its holder ends, however it ends.
#include "engine/DataFolderLock.h"
#include "support/EngineFixture.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace pictavo;
using State = DataFolderLock::State;

namespace {
using DataFolderLockTest = pictavo::testing::EngineFixture;
} // namespace

TEST_F(DataFolderLockTest, TheFirstHolderKeepsTheFolderUntilItLetsGo) {
    auto first = std::make_unique<DataFolderLock>(dataDir);
    EXPECT_EQ(first->state(), State::Held);
    EXPECT_EQ(DataFolderLock(dataDir).state(), State::TakenElsewhere);
    first.reset();
    EXPECT_EQ(DataFolderLock(dataDir).state(), State::Held);
}

TEST_F(DataFolderLockTest, AGameKilledWhileHoldingTheFolderLeavesItFree) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock lock(dataDir);
        (void)!::write(ready[1], lock.state() == State::Held ? "1" : "0", 1);
        for (;;) ::pause();
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(held, '1');
    EXPECT_EQ(DataFolderLock(dataDir).state(), State::TakenElsewhere);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_EQ(DataFolderLock(dataDir).state(), State::Held);
}

// A program the game starts (a browser for a link) outlives the game without holding its folder.
TEST_F(DataFolderLockTest, AProgramTheGameStartsDoesNotKeepTheFolder) {
    auto game = std::make_unique<DataFolderLock>(dataDir);
    ASSERT_EQ(game->state(), State::Held);
    pid_t program = 0;
    char sleep[] = "sleep", seconds[] = "30";
    char* argv[] = {sleep, seconds, nullptr};
    ASSERT_EQ(::posix_spawnp(&program, "sleep", nullptr, nullptr, argv, environ), 0);
    game.reset();
    EXPECT_EQ(DataFolderLock(dataDir).state(), State::Held);
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
}

TEST_F(DataFolderLockTest, AFolderWithoutRoomForTheLockFileSaysItCannotBeLocked) {
    std::filesystem::create_directories(Files::Combine(dataDir, DataFolderLock::kFileName)); // the name taken
    EXPECT_EQ(DataFolderLock(dataDir).state(), State::Unavailable);
    EXPECT_TRUE(Log::Contains("The data folder cannot be locked", LogLevel::Warning));
}
