#include "engine/AppOptions.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace pictavo;
using std::chrono::seconds;

TEST(AppOptionsTest, ReadsEveryFlag) {
    const auto parsed = ParseAppOptions({"--script", "a.pvs", "--screenshot-dir", "shots", "--data-dir", "/tmp/d",
                                         "--assets", "/tmp/a", "--scene", "MainMenu", "--category=Animals",
                                         "--safe-area", "--size", "720x1280", "--clock-offset", "25h", "--offscreen",
                                         "--notifications", "--font-emoji", "e.ttf", "--content-tool", "languages",
                                         "--ads-fail", "--data-held-elsewhere", "--phone-reduced-motion",
                                         "--phone-text-size", "130", "--storage-may-expire"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const AppOptions& o = parsed.options;
    EXPECT_EQ(o.script, "a.pvs");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.scene, "MainMenu");
    EXPECT_EQ(o.category, "Animals");
    EXPECT_TRUE(o.safeArea);
    ASSERT_TRUE(o.size.has_value());
    EXPECT_EQ(*o.size, (Vector2{720, 1280}));
    EXPECT_EQ(o.clockOffset, seconds(25 * 3600));
    EXPECT_TRUE(o.offscreen);
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.notifications);
    EXPECT_TRUE(o.adsFail);
    EXPECT_TRUE(o.dataHeldElsewhere);
    EXPECT_TRUE(o.phoneReducesMotion);
    EXPECT_EQ(o.phoneTextPercent, 130);
    EXPECT_TRUE(o.storageMayExpire);
    EXPECT_EQ(o.fonts.emoji, "e.ttf");
    EXPECT_EQ(o.contentTool, "languages");
    EXPECT_TRUE(o.fonts.regular.empty()); // bundled default
    EXPECT_FALSE(o.help);
}

TEST(AppOptionsTest, DefaultsAndEnvironmentScreenshotFolder) {
    auto parsed = ParseAppOptions({}, "/env/shots");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.options.screenshotDir, "/env/shots");
    EXPECT_FALSE(parsed.options.size.has_value());
    EXPECT_EQ(parsed.options.clockOffset, seconds(0));
    // The flag wins over the environment.
    parsed = ParseAppOptions({"--screenshot-dir", "mine"}, "/env/shots");
    EXPECT_EQ(parsed.options.screenshotDir, "mine");
}

TEST(AppOptionsTest, SystemFontsPointAtTheNotoFiles) {
    const auto parsed = ParseAppOptions({"--system-fonts"});
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.options.fonts.regular, "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
    EXPECT_EQ(parsed.options.fonts.bold, "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf");
    EXPECT_EQ(parsed.options.fonts.emoji, "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
}

TEST(AppOptionsTest, RejectsBadCommandLines) {
    struct Case {
        std::vector<std::string> args;
        std::string errorFragment;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"script.pvs"}, "unknown option 'script.pvs'"},
        {{"--script"}, "--script needs a value"},
        {{"--scene="}, "--scene needs a value"},
        {{"--size", "450"}, "--size wants"},
        {{"--size", "0x800"}, "--size wants"},
        {{"--size", "450x-8"}, "--size wants"},
        {{"--size"}, "--size needs a value"},
        {{"--clock-offset", "tomorrow"}, "--clock-offset wants"},
        {{"--clock-offset"}, "--clock-offset needs"},
        {{"--safe-area=yes"}, "takes no value"},
        {{"--offscreen", "--headless"}, "exclude each other"},
        {{"--phone-text-size"}, "--phone-text-size wants"},
        {{"--phone-text-size", "49"}, "--phone-text-size wants"},
        {{"--phone-text-size", "401"}, "--phone-text-size wants"},
        {{"--phone-text-size", "1.25"}, "--phone-text-size wants"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseAppOptions(c.args);
        EXPECT_FALSE(parsed.ok()) << c.args[0];
        EXPECT_NE(parsed.error.find(c.errorFragment), std::string::npos) << parsed.error;
    }
    EXPECT_NE(AppOptions::Usage().find("--clock-offset"), std::string::npos);
}

TEST(AppOptionsTest, DurationsInSecondsOrWithAUnit) {
    const std::vector<std::pair<std::string, std::optional<long long>>> cases = {
        {"3600", 3600}, {"-90", -90}, {"+5", 5}, {"45s", 45}, {"30m", 1800}, {"25h", 90000}, {"1d", 86400},
        {"-2d", -172800}, {"1.5d", 129600}, {"0", 0},
        {"", std::nullopt}, {"d", std::nullopt}, {"-", std::nullopt}, {"1w", std::nullopt}, {"1.2.3", std::nullopt},
        {"1e9", std::nullopt}, {"99999d", std::nullopt}, {" 5", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const auto got = ParseDuration(text);
        if (!expected) {
            EXPECT_FALSE(got.has_value()) << text;
        } else {
            ASSERT_TRUE(got.has_value()) << text;
            EXPECT_EQ(got->count(), *expected) << text;
        }
    }
}

TEST(AppOptionsTest, SizesAreWholePositivePixels) {
    EXPECT_EQ(ParseSize("450x800"), (Vector2{450, 800}));
    EXPECT_EQ(ParseSize("1X2"), (Vector2{1, 2}));
    for (const char* bad : {"", "x", "450x", "x800", "450*800", "4.5x8", "99999x10", "0x0", "-1x5", "450x800x2"})
        EXPECT_FALSE(ParseSize(bad).has_value()) << bad;
}

TEST(AppOptionsTest, TheGameReadsWhatTheExecutableStored) {
    AppOptions o;
    o.category = "Food";
    SetAppOptions(o);
    EXPECT_EQ(GetAppOptions().category, "Food");
    SetAppOptions({});
    EXPECT_TRUE(GetAppOptions().category.empty());
}

TEST(AppOptionsTest, FoldersFollowTheOptions) {
    Log::SetEchoLevel(LogLevel::Error);
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("pictavo-folders-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "assets");
    AppOptions o;
    o.assetsDir = (base / "assets").string();
    o.dataDir = (base / "data" / "deep").string();
    std::string error;
    ASSERT_TRUE(SetUpFolders(o, "/unused", &error)) << error;
    EXPECT_EQ(Resources::AssetsPath(), o.assetsDir);
    EXPECT_EQ(Files::DataPath(), o.assetsDir);
    EXPECT_EQ(Files::StreamingAssetsPath(), o.assetsDir + "/StreamingAssets");
    EXPECT_EQ(Files::ResourcesPath(), o.assetsDir + "/Resources");
    EXPECT_EQ(Files::PersistentDataPath(), o.dataDir);
    EXPECT_TRUE(fs::is_directory(o.dataDir));

    // Without --data-dir the default is used; a data folder that cannot be made is an error.
    o.dataDir.clear();
    ASSERT_TRUE(SetUpFolders(o, (base / "default").string(), &error));
    EXPECT_EQ(Files::PersistentDataPath(), (base / "default").string());
    std::ofstream(base / "file") << "x";
    o.dataDir = (base / "file" / "data").string();
    EXPECT_FALSE(SetUpFolders(o, "/unused", &error));
    EXPECT_NE(error.find("cannot create the data folder"), std::string::npos);
    fs::remove_all(base);
    Resources::SetAssetsPath(PICTAVO_ASSETS_DIR);
}
