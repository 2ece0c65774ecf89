// Where the game keeps its data when it starts: the desktop's usual folder for the player ($XDG_DATA_HOME
// when it is an absolute folder, else $HOME/.local/share), or, when the environment names none, nowhere
// at all (with a message naming --data-dir) rather than a shared folder such as /tmp or /; and a second
// game started on a folder that another running game holds writes nothing there. Runs the real
// executable on the headless backend.
#include "engine/DataFolderLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {
struct Outcome {
    int status = 0;
    std::string errors; // what the game wrote to stderr
};

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef PICTAVO_EXECUTABLE
        GTEST_SKIP() << "this build has no game executable";
#endif
        base_ = fs::temp_directory_path() / ("pictavo-start-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        fs::create_directories(base_ / "tmp");
        fs::create_directories(base_ / "cwd");
    }
    void TearDown() override { fs::remove_all(base_); }

    // Runs `pictavo --headless` with the environment of this test minus HOME, XDG_DATA_HOME and TMPDIR,
    // plus `extra`; its temporary and working folders are private ones.
    Outcome Run(std::vector<std::string> args, const std::vector<std::string>& extra,
                std::optional<rlim_t> fileSizeLimit = std::nullopt) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("HOME=", 0) && entry.rfind("XDG_DATA_HOME=", 0) && entry.rfind("TMPDIR=", 0)) env.push_back(entry);
        }
        env.push_back("TMPDIR=" + (base_ / "tmp").string());
        env.insert(env.end(), extra.begin(), extra.end());
#ifdef PICTAVO_EXECUTABLE
        args.insert(args.begin(), {PICTAVO_EXECUTABLE, "--headless"});
#endif
        const std::string errorsFile = (base_ / "stderr.txt").string();
        const pid_t child = ::fork();
        if (child == 0) {
            if (fileSizeLimit) {
                const rlimit limit{*fileSizeLimit, *fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            const int err = ::open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int out = ::open("/dev/null", O_WRONLY);
            ::dup2(err, 2);
            ::dup2(out, 1);
            if (::chdir((base_ / "cwd").c_str()) != 0) ::_exit(126);
            std::vector<char*> argv, envp;
            for (auto& a : args) argv.push_back(a.data());
            for (auto& e : env) envp.push_back(e.data());
            argv.push_back(nullptr);
            envp.push_back(nullptr);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        Outcome outcome;
        ::waitpid(child, &outcome.status, 0);
        std::ifstream in(errorsFile);
        std::stringstream text;
        text << in.rdbuf();
        outcome.errors = text.str();
        return outcome;
    }
    // Every entry the game made in its temporary or working folder.
    std::vector<std::string> Made() const {
        std::vector<std::string> made;
        for (const char* folder : {"tmp", "cwd"})
            for (const auto& entry : fs::recursive_directory_iterator(base_ / folder)) made.push_back(entry.path().string());
        return made;
    }

    fs::path base_;
};
} // namespace

TEST_F(DataFolderTest, WithoutAUsableHomeTheGameRefusesToStartAndNamesDataDir) {
    const std::string home = (base_ / "home").string();
    struct Case { const char* what; std::vector<std::string> env; };
    const Case cases[] = {
        {"no HOME", {}},
        {"an empty HOME", {"HOME="}},
        {"a relative HOME", {"HOME=home"}},
        {"a relative XDG_DATA_HOME and no HOME", {"XDG_DATA_HOME=share"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* folder : {"tmp", "cwd", "home"}) {
            fs::remove_all(base_ / folder);
            fs::create_directories(base_ / folder);
        }
        const Outcome run = Run({}, c.env);
        ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.errors;
        EXPECT_NE(run.errors.find("--data-dir"), std::string::npos) << run.errors;
        EXPECT_EQ(Made(), std::vector<std::string>{}) << "the game wrote outside any folder of the player's";
        EXPECT_FALSE(fs::exists(home + "/.local"));
    }
}

TEST_F(DataFolderTest, DataDirStartsTheGameWithoutAnyHomeAndAUsualHomeIsUsed) {
    const std::string data = (base_ / "data").string();
    Outcome run = Run({"--data-dir", data}, {});
    ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
    EXPECT_TRUE(fs::exists(data + "/saves.json"));

    const std::string home = (base_ / "home").string();
    run = Run({}, {"HOME=" + home});
    ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
    EXPECT_TRUE(fs::exists(home + "/.local/share/Pictavo/Pictavo/saves.json"));
}

TEST_F(DataFolderTest, TheFileSizeLimitDoesNotEndTheGameAtStart) {
    const std::string data = (base_ / "data").string();
    const Outcome run = Run({"--data-dir", data}, {}, 1024); // the language file cached at start is larger
    ASSERT_FALSE(WIFSIGNALED(run.status)) << "ended by signal " << WTERMSIG(run.status) << "\n" << run.errors;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path() << " was left behind";
}

namespace {
// Every file under `folder` (relative name) with its content.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        files[fs::relative(entry.path(), folder).string()] = content.str();
    }
    return files;
}
} // namespace

// A second window on the data folder of a game that is running: it plays, says why it does not save,
// and leaves every file of the first game as it was, the temporary file of a write under way included.
TEST_F(DataFolderTest, ASecondGameOnAFolderAnotherHoldsWritesNothingThere) {
    struct Case { const char* what; bool holdLock; std::vector<std::string> flags; };
    const Case cases[] = {
        {"a window whose folder another window holds", true, {}},
        {"a tab the page tells another tab holds the folder", false, {"--data-held-elsewhere"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = base_ / "data";
        fs::remove_all(data);
        Outcome run = Run({"--data-dir", data.string()}, {}); // the first game's first run
        ASSERT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
        ASSERT_TRUE(fs::exists(data / "saves.json"));

        std::optional<pictavo::DataFolderLock> first;
        if (c.holdLock) first.emplace(data.string());
        // What the first game has saved since, and a write of it under way.
        std::ofstream(data / "saves.json", std::ios::binary) << R"({"coinsCount": 4321, "levelsInfo": [)"
                                                                R"({"directoryName": "animals", "currentLevel": 7}]})";
        std::ofstream(data / "saves.json.999999.3.tmp", std::ios::binary) << R"({"coinsCount": 43)";
        const auto before = Snapshot(data);

        std::vector<std::string> args = {"--data-dir", data.string()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        run = Run(args, {});
        ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
        EXPECT_NE(run.errors.find("this one plays without saving"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("Toast: Pictavo is open in another window or tab"), std::string::npos)
            << "the player is told: " << run.errors;
        EXPECT_EQ(Snapshot(data), before) << "the second game changed the first one's files";

        // Once the first game has ended, the next start is the folder's writer again and clears the
        // temporary file that game's end cut off.
        first.reset();
        run = Run({"--data-dir", data.string()}, {});
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
        EXPECT_EQ(run.errors.find("without saving"), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(data / "saves.json.999999.3.tmp"));
        EXPECT_NE(Snapshot(data).at("saves.json"), before.at("saves.json")) << "the writer saved";
    }
}

TEST_F(DataFolderTest, AnAbsoluteXdgDataHomeIsUsedAndAnEmptyOrRelativeOneIsIgnoredForHome) {
    const std::string home = (base_ / "home").string(), share = (base_ / "share").string();
    struct Case { const char* what; std::string xdg; std::string folder; };
    const Case cases[] = {
        {"an absolute XDG_DATA_HOME", share, share},
        {"an empty XDG_DATA_HOME", "", home + "/.local/share"},
        {"a relative XDG_DATA_HOME", "share", home + "/.local/share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* folder : {"tmp", "cwd", "home", "share"}) {
            fs::remove_all(base_ / folder);
            fs::create_directories(base_ / folder);
        }
        const Outcome run = Run({}, {"HOME=" + home, "XDG_DATA_HOME=" + c.xdg});
        ASSERT_TRUE(WIFEXITED(run.status)) << run.errors;
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
        EXPECT_TRUE(fs::exists(c.folder + "/Pictavo/Pictavo/saves.json")) << run.errors;
        EXPECT_EQ(Made(), std::vector<std::string>{}) << "the game wrote into its working or temporary folder";
    }
}
