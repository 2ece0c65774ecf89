// Writes that must survive the machine: a killed write leaves nothing behind at the next start, a
// finished write reaches the folder before it is reported done, and a write past the file-size limit
// fails like a full disk instead of ending the game.
#include "engine/AppOptions.h"
#include "engine/Files.h"
#include "support/EngineFixture.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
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
};
} // namespace

TEST_F(FilesTest, TemporaryFilesOfAKilledWriteAreRemovedAtTheNextStart) {
    Put(In("saves.json"), "{\"coinsCount\": 5}");
    Put(In("saves.json.tmp"), "{\"coinsCou");
    Put(In("prefs.json.tmp"), "");
    Put(In("saves.json.corrupt.2.tmp"), "{\"co");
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
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}
