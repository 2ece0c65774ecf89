// Writes that must survive the machine: a killed write leaves nothing behind at the next start, a
// finished write reaches the folder before it is reported done, and a write past the file-size limit
// fails like a full disk instead of ending the game.
#include "engine/AppOptions.h"
#include "engine/DataFolderLock.h"
#include "engine/Files.h"
#include "support/EngineFixture.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace pictavo;

namespace {
// Every fsync of this test program passes through the function below: while `gWatched` names a file,
// each sync of a folder records what that file held at the moment of the sync.
std::string gWatched;
std::vector<std::string> gFolderSyncs; // "folder: content of the watched file, or <none>"

std::string PathOf(int fd) {
    char buffer[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}
} // namespace

extern "C" int fsync(int fd) {
    struct stat st {};
    if (!gWatched.empty() && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        std::ifstream in(gWatched, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        gFolderSyncs.push_back(PathOf(fd) + ": " + (in ? content : std::string("<none>")));
    }
    return int(::syscall(SYS_fsync, fd));
}

namespace {
class FilesTest : public pictavo::testing::EngineFixture {
protected:
    void TearDown() override {
        gWatched.clear();
        gFolderSyncs.clear();
        EngineFixture::TearDown();
    }
    std::string In(const std::string& name) const { return Files::Combine(dataDir, name); }
    static void Put(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }
    // What the data folder holds, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};
} // namespace

TEST_F(FilesTest, TemporaryFilesOfAKilledWriteAreRemovedAtTheNextStart) {
    Put(In("saves.json"), "{\"coinsCount\": 5}");
    Put(In("saves.json.tmp"), "{\"coinsCou");
    Put(In("prefs.json.tmp"), "");
    Put(In("saves.json.corrupt.2.tmp"), "{\"co");
    Put(In("saves.json.4242.17.tmp"), "{\"coinsCount\": 6");       // a write of a game killed in its rename
    Put(In("saves.json.corrupt.3.4242.18.tmp"), "{");
    Put(In("notes.txt.4242.19.tmp"), "another program's");            // not a file the game writes
    Put(In("notes.txt"), "kept");
    Put(In("download.tmp"), "another program's"); // --data-dir may name a shared folder
    std::filesystem::create_directories(In("album.tmp")); // not a file a write leaves
    AppOptions options;
    options.dataDir = dataDir;
    std::string error;
    ASSERT_TRUE(SetUpFolders(options, "/unused", &error)) << error;

    EXPECT_FALSE(std::filesystem::exists(In("saves.json.tmp")));
    EXPECT_FALSE(std::filesystem::exists(In("prefs.json.tmp")));
    EXPECT_FALSE(std::filesystem::exists(In("saves.json.corrupt.2.tmp")));
    EXPECT_FALSE(std::filesystem::exists(In("saves.json.4242.17.tmp")));
    EXPECT_FALSE(std::filesystem::exists(In("saves.json.corrupt.3.4242.18.tmp")));
    EXPECT_EQ(Files::ReadAll(In("notes.txt.4242.19.tmp")), "another program's");
    EXPECT_EQ(Files::ReadAll(In("download.tmp")), "another program's");
    EXPECT_EQ(Files::ReadAll(In("saves.json")), "{\"coinsCount\": 5}");
    EXPECT_EQ(Files::ReadAll(In("notes.txt")), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(In("album.tmp")));
    EXPECT_TRUE(Log::Contains("Removed saves.json.tmp, left behind by a write that was cut off", LogLevel::Warning));
    Resources::SetAssetsPath(PICTAVO_ASSETS_DIR);
}

TEST_F(FilesTest, AWriteIsReportedDoneOnlyOnceItsFolderIsSyncedAfterTheRename) {
    const std::string path = In("saves.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    gWatched = path;
    ASSERT_TRUE(Files::WriteAtomic(path, "new"));
    // The folder was synced with the new name in it: the rename came first.
    EXPECT_EQ(gFolderSyncs, std::vector<std::string>{std::filesystem::canonical(dataDir).string() + ": new"});
}

TEST_F(FilesTest, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheGame) {
    const std::string path = In("saves.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "before"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = Files::WriteAtomic(path, std::string(64 * 1024, 'x'));
        const bool small = Files::WriteAtomic(In("prefs.json"), "{}"); // below the limit: still fine
        ::_exit(!written && small ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the writer was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the big write should fail and the small one succeed";
    EXPECT_EQ(Files::ReadAll(path), "before");
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "saves.json"})) << "no temporary file is left behind";
}

namespace {
// Runs `work` in a forked child, which exits 0 when it returns true.
pid_t Child(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(work() ? 0 : 1);
    return child;
}
// Still running: not yet ended (its end is left to ExitCode to collect).
bool Running(pid_t child) {
    siginfo_t info{};
    return ::waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}
int ExitCode(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
} // namespace

// Two windows on one data folder both save: each write of either lands whole (neither takes or
// empties the other's temporary file), and a reader of the file never finds it empty or cut off.
TEST_F(FilesTest, TwoWritersOfOneFileEachWriteWholeAndAReaderSeesOnlyWholeFiles) {
    const std::string path = In("saves.json");
    const std::string a(8192, 'a'), b(8192, 'b');
    ASSERT_TRUE(Files::WriteAtomic(path, a));
    constexpr int kWrites = 300;
    const auto writer = [&](const std::string& content) {
        return Child([&] {
            bool all = true;
            for (int i = 0; i < kWrites; ++i) all = Files::WriteAtomic(path, content) && all;
            return all;
        });
    };
    const pid_t first = writer(a), second = writer(b);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    int reads = 0, broken = 0;
    for (int running = 2; running > 0;) {
        const auto text = Files::ReadAll(path);
        ++reads;
        if (!text || (*text != a && *text != b)) ++broken;
        running = int(Running(first)) + int(Running(second));
    }
    EXPECT_EQ(ExitCode(first), 0) << "a write of the first writer failed";
    EXPECT_EQ(ExitCode(second), 0) << "a write of the second writer failed";
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    EXPECT_EQ(Names(), std::vector<std::string>{"saves.json"}) << "no temporary file is left behind";
}

// A second window started while the first saves: its start-up removes nothing the first is writing.
TEST_F(FilesTest, ASecondGameStartingOnTheFolderRemovesNoTemporaryFileOfTheFirst) {
    AppOptions options;
    options.dataDir = dataDir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = Child([&] {
        std::string error;
        if (!SetUpFolders(options, "/unused", &error)) return false;
        (void)!::write(ready[1], "1", 1);
        bool all = true;
        for (int i = 0; i < 400; ++i) all = Files::WriteAtomic(In("saves.json"), std::string(8192, char('a' + i % 26))) && all;
        return all;
    });
    ASSERT_GT(first, 0);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    while (Running(first)) {
        std::string error;
        ASSERT_TRUE(SetUpFolders(options, "/unused", &error)) << error;
    }
    EXPECT_EQ(ExitCode(first), 0) << "a write of the first game failed: its temporary file was taken away";
    Resources::SetAssetsPath(PICTAVO_ASSETS_DIR);
}

TEST_F(FilesTest, EveryWriteHasATemporaryNameOfItsOwnThatFitsTheFileSystem) {
    const std::string path = In("saves.json");
    const std::string first = Files::TemporaryName(path), second = Files::TemporaryName(path);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.starts_with(path + "." + std::to_string(::getpid()) + ".")) << first;
    EXPECT_TRUE(first.ends_with(".tmp")) << first;
    // Another process counts from the same number: its process id tells its names apart.
    int names[2];
    ASSERT_EQ(::pipe(names), 0);
    const pid_t child = Child([&] {
        const std::string name = Files::TemporaryName(path);
        return ::write(names[1], name.data(), name.size()) == ssize_t(name.size());
    });
    ::close(names[1]);
    const std::string mine = Files::TemporaryName(path);
    char buffer[512];
    const ssize_t n = ::read(names[0], buffer, sizeof buffer);
    ::close(names[0]);
    ASSERT_EQ(ExitCode(child), 0);
    ASSERT_GT(n, 0);
    EXPECT_NE(std::string(buffer, size_t(n)), mine);

    const std::string longName = In(std::string(250, 's'));
    EXPECT_LE(std::filesystem::path(Files::TemporaryName(longName)).filename().string().size(), 255u);
    EXPECT_TRUE(Files::WriteAtomic(longName, "long"));
    EXPECT_EQ(Files::ReadAll(longName), "long");
}

// A leftover of an earlier game whose process id this one has again is passed over, not reused.
TEST_F(FilesTest, AWriteNeverOpensAnExistingTemporaryFile) {
    const std::string path = In("saves.json");
    const std::string taken = Files::TemporaryName(path);
    const std::string number = taken.substr(0, taken.size() - 4).substr(taken.find_last_of('.', taken.size() - 5) + 1);
    const std::string stem = taken.substr(0, taken.size() - 4 - number.size());
    std::vector<std::string> leftovers;
    for (int i = 1; i <= 3; ++i) leftovers.push_back(stem + std::to_string(std::stoull(number) + uint64_t(i)) + ".tmp");
    for (const auto& leftover : leftovers) Put(leftover, "an earlier game's");
    ASSERT_TRUE(Files::WriteAtomic(path, "new"));
    EXPECT_EQ(Files::ReadAll(path), "new");
    for (const auto& leftover : leftovers) EXPECT_EQ(Files::ReadAll(leftover), "an earlier game's") << leftover;
}

// Where no lock can be had the game cannot tell whether another one writes: it saves, and removes no
// temporary file, which may be that game's write under way.
TEST_F(FilesTest, AFolderThatCannotBeLockedIsWrittenButNotCleared) {
    std::filesystem::create_directories(In(DataFolderLock::kFileName)); // the lock file's name taken
    Put(In("saves.json.4242.1.tmp"), "{\"coinsCou");
    AppOptions options;
    options.dataDir = dataDir;
    std::string error;
    ASSERT_TRUE(SetUpFolders(options, "/unused", &error)) << error;
    EXPECT_FALSE(Files::PersistentDataHeldElsewhere());
    EXPECT_TRUE(Files::WriteAtomic(In("saves.json"), "{}"));
    EXPECT_TRUE(std::filesystem::exists(In("saves.json.4242.1.tmp")));
    Resources::SetAssetsPath(PICTAVO_ASSETS_DIR);
}

// A second window: nothing in the folder is written, moved, deleted or cleared, and it says so; a
// file outside the folder is written as usual.
TEST_F(FilesTest, AFolderHeldByAnotherGameIsLeftAsItIs) {
    Put(In("saves.json"), "the first game's");
    Put(In("prefs.json"), "{}");
    Put(In("saves.json.4242.1.tmp"), "a write under way");
    DataFolderLock first(dataDir);
    const auto before = Names();
    AppOptions options;
    options.dataDir = dataDir;
    std::string error;
    ASSERT_TRUE(SetUpFolders(options, "/unused", &error)) << error;
    ASSERT_TRUE(Files::PersistentDataHeldElsewhere());
    EXPECT_TRUE(Log::Contains("this one plays without saving", LogLevel::Warning));

    EXPECT_FALSE(Files::WriteAtomic(In("saves.json"), "the second game's"));
    EXPECT_FALSE(Files::WriteAtomic(In("shares/new.json"), "{}"));
    EXPECT_FALSE(Files::WriteAtomic(dataDir + "/./sub/../saves.json", "the second game's"));
    EXPECT_FALSE(Files::Delete(In("prefs.json")));
    EXPECT_FALSE(Files::Move(In("saves.json"), In("saves.json.corrupt")));
    EXPECT_FALSE(Files::MoveAside(In("saves.json")).has_value());
    EXPECT_FALSE(Files::CopyAside(In("saves.json"), "x").has_value());
    EXPECT_FALSE(Files::MakeDirectories(In("shares")));
    EXPECT_FALSE(Files::MayWrite(In("saves.json")));
    Files::RemoveLeftoverTemporaries(dataDir);
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(Files::ReadAll(In("saves.json")), "the first game's");
    EXPECT_TRUE(Log::Contains("Not written (another running game writes this data folder): " + In("saves.json")));

    const std::string outside = pictavo::testing::MakeTempDir("outside");
    EXPECT_TRUE(Files::MayWrite(Files::Combine(outside, "shot.json")));
    EXPECT_TRUE(Files::WriteAtomic(Files::Combine(outside, "shot.json"), "{}"));
    EXPECT_TRUE(Files::WriteAtomic(dataDir + "-next/saves.json", "{}")) << "a folder whose name starts alike is another";
    std::filesystem::remove_all(outside);
    std::filesystem::remove_all(dataDir + "-next");
    Resources::SetAssetsPath(PICTAVO_ASSETS_DIR);
}
