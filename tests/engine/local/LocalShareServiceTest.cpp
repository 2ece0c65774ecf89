/*
 * Shares a screenshot through the local service and checks what comes out: a picture path inside
 * the shares folder, the message on the clipboard and a toast that tells the result. The headless
 * platform records the capture and the copied text, so the tests read its fields. The clock is
 * frozen because the time goes into the file name. Pruning old pictures is tested apart, on real
 * files with set times.
 */
#include "engine/local/LocalShareService.h"
#include "engine/local/LocalTexts.h"
#include "engine/local/Toast.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace pictavo {
namespace {
using namespace std::chrono;

class LocalShareServiceTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LocalTexts::SetLookup({});
        // This instant is 2023-11-14 22:13:20 UTC. In any time zone the date is the 14th or 15th,
        // so the prefix 2023111 checked below holds wherever the tests run.
        Clock::Freeze(Clock::TimePoint{seconds(1'700'000'000)});
    }
    LocalShareService share;
};

TEST_F(LocalShareServiceTest, WritesTheScreenshotIntoSharesCopiesTheMessageAndSaysWhere) {
    share.ShareScreenshot("puzzleScreen", "Can you crack this puzzle!", "");
    ASSERT_EQ(backend.platform.screenshots.size(), 1u);
    const std::string path = backend.platform.screenshots[0];
    EXPECT_EQ(path, share.LastPath());
    EXPECT_EQ(path.rfind(LocalShareService::Folder() + "/puzzleScreen-2023111", 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".png");
    EXPECT_TRUE(std::filesystem::is_directory(LocalShareService::Folder()));
    EXPECT_EQ(backend.platform.clipboard, "Can you crack this puzzle!");
    EXPECT_EQ(Toast::Current(), "Screenshot saved to " + path + "; message copied");
}

TEST_F(LocalShareServiceTest, TheToastUsesTheGamesWords) {
    LocalTexts::SetLookup([](std::string_view key) -> std::optional<std::string> {
        if (key == "share_toast") return std::string("Captura guardada en {0}; mensaje copiado");
        return std::nullopt;
    });
    share.ShareScreenshot("gamplay", "m", "");
    EXPECT_EQ(Toast::Current(), "Captura guardada en " + share.LastPath() + "; mensaje copiado");
    LocalTexts::SetLookup({});
}

TEST_F(LocalShareServiceTest, AHostileNameStaysInsideTheSharesFolder) {
    share.ShareScreenshot("../../etc/passwd", "m", "");
    const std::string path = share.LastPath();
    EXPECT_EQ(path.rfind(LocalShareService::Folder() + "/", 0), 0u);
    // The search starts behind the folder's own path, so dots in that path cannot fail the test.
    EXPECT_EQ(path.find("..", LocalShareService::Folder().size()), std::string::npos) << path;
    EXPECT_TRUE(Log::Contains("was made safe for a file name", LogLevel::Warning));
}

TEST_F(LocalShareServiceTest, TwoSharesInTheSameSecondGetTwoFiles) {
    share.ShareScreenshot("gamplay", "m", "");
    // Without a file under the first name, the second share in the same frozen second would have
    // nothing to steer clear of.
    Files::WriteAtomic(share.LastPath(), "png"); // the headless capture writes nothing
    share.ShareScreenshot("gamplay", "m", "");
    ASSERT_EQ(backend.platform.screenshots.size(), 2u);
    EXPECT_NE(backend.platform.screenshots[0], backend.platform.screenshots[1]);
}

class FailingCapture : public HeadlessPlatform {
public:
    bool CaptureScreenshot(const std::string&) override { return false; }
};

TEST_F(LocalShareServiceTest, AFailedCaptureIsLoggedAndTheMessageIsStillCopied) {
    FailingCapture platform;
    // The engine now points to a local object, so backend.Install() must put the usual platform
    // back before this test returns. The checks use EXPECT, which does not leave early.
    Engine::Get().services().platform = &platform;
    share.ShareScreenshot("gamplay", "hello", "");
    EXPECT_TRUE(Log::Contains("Share: the screenshot could not be written to", LogLevel::Error));
    EXPECT_EQ(platform.clipboard, "hello");
    EXPECT_EQ(share.LastPath(), "");
    EXPECT_EQ(Toast::Current(), "Screenshot could not be saved; message copied");
    backend.Install();
}

} // namespace
} // namespace pictavo

namespace pictavo {
namespace {
TEST_F(LocalShareServiceTest, OnlyTheNewestPicturesAreKeptWhenAsked) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(Files::MakeDirectories(LocalShareService::Folder()));
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 7; ++i) {
        const std::string path = Files::Combine(LocalShareService::Folder(), "s" + std::to_string(i) + ".png");
        ASSERT_TRUE(Files::WriteAtomic(path, "png"));
        // Times are set by hand because files written in one quick loop may get equal ones. Ages
        // run from 10 hours for s0 to 4 hours for s6, so the three kept are s4, s5 and s6;
        // notes.txt is no picture and does not count.
        fs::last_write_time(path, now - std::chrono::hours(10 - i)); // s6 the newest
    }
    ASSERT_TRUE(Files::WriteAtomic(Files::Combine(LocalShareService::Folder(), "notes.txt"), "kept"));
    LocalShareService::KeepNewest(3);
    EXPECT_EQ(Files::List(LocalShareService::Folder()), (std::vector<std::string>{"notes.txt", "s4.png", "s5.png", "s6.png"}));
    LocalShareService::KeepNewest(3); // nothing more to remove
    EXPECT_EQ(Files::List(LocalShareService::Folder()).size(), 4u);
}
} // namespace
} // namespace pictavo
