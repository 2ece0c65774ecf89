// The desktop's stand-ins for phone services: the platform (screen, safe area, URLs, clipboard,
// quit, screenshots) and vibration (log lines and controller rumble).
#include "platform/sdl/DesktopPlatform.h"
#include "platform/sdl/DesktopVibration.h"

#include "engine/Files.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "sdl/support/GoldenImage.h"
#include "sdl/support/SoftwareCanvas.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoLevel(LogLevel::Error);
        Log::ClearTail();
        folder = std::filesystem::temp_directory_path() / ("pictavo-desktop-" + std::to_string(::getpid()) + "-" +
                                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};
} // namespace

TEST_F(DesktopServicesTest, ScreenIsTheRenderOutputAndTheSafeAreaCanEmulateANotch) {
    SoftwareCanvas canvas(450, 800);
    DesktopPlatform platform(canvas.renderer());
    EXPECT_EQ(platform.ScreenSize(), (Vector2{450, 800}));
    EXPECT_EQ(platform.SafeArea(), (Rect{0, 0, 450, 800}));
    platform.EmulateNotchedPhone(true);
    // Origin bottom-left: 4 % kept clear at the bottom, 6 % at the top.
    EXPECT_EQ(platform.SafeArea(), (Rect{0, 32, 450, 800 - 48 - 32}));
    EXPECT_EQ(DesktopPlatform::NotchedSafeArea({1080, 2400}), (Rect{0, 96, 1080, 2400 - 144 - 96}));
    EXPECT_EQ(platform.Platform(), RuntimePlatform::Desktop);
}

TEST_F(DesktopServicesTest, ScreenshotsRenderTheFrameAndWriteAPng) {
    SoftwareCanvas canvas(60, 40);
    DesktopPlatform platform(canvas.renderer());
    int frames = 0;
    platform.SetFrameRenderer([&] {
        ++frames;
        canvas.renderer().BeginFrame(Color::White(), Color::White());
        canvas.renderer().FillRect({0, 0, 30, 40}, Color::FromBytes(255, 77, 94));
    });
    const std::string path = (folder / "shots" / "deep" / "menu.png").string(); // folders are made
    ASSERT_TRUE(platform.CaptureScreenshot(path));
    EXPECT_EQ(frames, 1);
    SDL_Surface* saved = IMG_Load(path.c_str());
    ASSERT_NE(saved, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 60);
    EXPECT_EQ(rgba->h, 40);
    const SDL_Color left = PixelAt(rgba, 10, 20), right = PixelAt(rgba, 50, 20);
    EXPECT_EQ((std::array<int, 3>{left.r, left.g, left.b}), (std::array<int, 3>{255, 77, 94}));
    EXPECT_EQ((std::array<int, 3>{right.r, right.g, right.b}), (std::array<int, 3>{255, 255, 255}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(saved);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename(), "menu.png") << "only the picture is left, no temporary file";
    EXPECT_TRUE(Log::Contains("Screenshot saved: " + path));
}

TEST_F(DesktopServicesTest, ScreenshotsThatCannotBeWrittenSaySoAndReturnFalse) {
    SoftwareCanvas canvas(10, 10);
    DesktopPlatform platform(canvas.renderer());
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "file") << "a file, not a folder";
    EXPECT_FALSE(platform.CaptureScreenshot((folder / "file" / "shot.png").string()));
    EXPECT_TRUE(Log::Contains("Screenshot not taken: cannot create the folder", LogLevel::Warning));
    EXPECT_FALSE(platform.CaptureScreenshot(""));
    EXPECT_TRUE(Log::Contains("Screenshot not taken: no file name", LogLevel::Warning));
}

TEST_F(DesktopServicesTest, UrlsClipboardAndQuit) {
    SoftwareCanvas canvas(10, 10);
    DesktopPlatform platform(canvas.renderer());
    std::vector<std::string> opened;
    platform.SetUrlOpener([&](const std::string& url) { opened.push_back(url); return url.rfind("https://", 0) == 0; });
    platform.OpenURL("https://example.org/privacy");
    platform.OpenURL("mailto:nobody@example.org");
    platform.OpenURL("http://example.org/down");
    // Only web and mail addresses reach the system: no files, scripts or other programs' schemes.
    for (const char* refused : {"nonsense", "file:///etc/passwd", "javascript:alert(1)", "smb://host/share"})
        platform.OpenURL(refused);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "mailto:nobody@example.org",
                                                "http://example.org/down"}));
    EXPECT_TRUE(Log::Contains("Open URL: https://example.org/privacy"));
    EXPECT_TRUE(Log::Contains("Could not open the URL mailto:nobody@example.org", LogLevel::Warning));
    EXPECT_FALSE(Log::Contains("Could not open the URL https", LogLevel::Warning));
    EXPECT_EQ(Log::Count("only web and mail addresses are opened"), 4);

    // No video subsystem here: the text stays in the game and can be read back.
    platform.SetClipboard("Guess this! 🐶 Pictavo");
    EXPECT_EQ(platform.Clipboard(), "Guess this! 🐶 Pictavo");

    int quits = 0;
    platform.SetQuitHandler([&] { ++quits; });
    EXPECT_FALSE(platform.QuitRequested());
    platform.Quit();
    EXPECT_TRUE(platform.QuitRequested());
    EXPECT_EQ(quits, 1);
}

TEST_F(DesktopServicesTest, TheGamesOwnPageOpensAsAFileOfItsAssetsFolder) {
    SoftwareCanvas canvas(10, 10);
    DesktopPlatform platform(canvas.renderer());
    std::vector<std::string> opened;
    platform.SetUrlOpener([&](const std::string& url) { opened.push_back(url); return true; });
    const std::string assets = Files::DataPath();
    Files::SetDataPath(PICTAVO_ASSETS_DIR);
    platform.OpenOwnPage("privacy.html");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Links::FileUrl(std::filesystem::absolute(Files::Combine(PICTAVO_ASSETS_DIR, "privacy.html"))
                                            .lexically_normal()
                                            .string()));
    EXPECT_EQ(opened[0].rfind("file:///", 0), 0u);
    // A page that is not there, or a name out of the assets folder, opens nothing.
    for (const char* refused : {"missing.html", "../CMakeLists.txt", "../../etc/passwd", "/etc/passwd"})
        platform.OpenOwnPage(refused);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(Log::Count("is not in its assets folder"), 4);
    Files::SetDataPath(assets);
}

TEST_F(DesktopServicesTest, VibrationsAreLoggedAndMappedToRumbles) {
    DesktopVibration vibration;
    EXPECT_TRUE(vibration.SupportsPredefinedEffects());
    vibration.PlayPredefined(0);
    vibration.PlayPredefined(5);
    vibration.HapticImpact(2);
    EXPECT_EQ(Log::Count("vibrate effect 0"), 1);
    EXPECT_EQ(Log::Count("vibrate effect 5"), 1);
    EXPECT_EQ(Log::Count("haptic impact 2"), 1);
    EXPECT_EQ(vibration.RumblesSent(), 0); // no controller
    // Stronger effects rumble harder; every rumble is short.
    EXPECT_GT(DesktopVibration::EffectRumble(5).high, DesktopVibration::EffectRumble(0).high);
    EXPECT_LT(DesktopVibration::EffectRumble(2).milliseconds, DesktopVibration::EffectRumble(0).milliseconds);
    EXPECT_LT(DesktopVibration::ImpactRumble(0).high, DesktopVibration::ImpactRumble(1).high);
    EXPECT_LT(DesktopVibration::ImpactRumble(1).high, DesktopVibration::ImpactRumble(2).high);
    EXPECT_EQ(DesktopVibration::ImpactRumble(9), DesktopVibration::ImpactRumble(2));
    EXPECT_EQ(DesktopVibration::ImpactRumble(-3), DesktopVibration::ImpactRumble(0));
    for (int effect : {0, 1, 2, 5, 42}) EXPECT_LE(DesktopVibration::EffectRumble(effect).milliseconds, 100u) << effect;
}

namespace {
struct RumbleLog {
    std::vector<DesktopVibration::Rumble> rumbles;
};
int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<RumbleLog*>(userdata)->rumbles.push_back({low, high, 0});
    return 0;
}
} // namespace

TEST_F(DesktopServicesTest, AConnectedControllerRumbles) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    RumbleLog log;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 6;
    desc.nbuttons = 15;
    desc.name = "Test pad";
    desc.userdata = &log;
    desc.Rumble = RecordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    {
        DesktopVibration vibration;
        vibration.OpenControllers();
        ASSERT_EQ(vibration.ControllerCount(), 1);
        EXPECT_TRUE(Log::Contains("Game controller connected: Test pad (rumbles for vibrations)"));
        vibration.PlayPredefined(5);
        vibration.HapticImpact(0);
        EXPECT_EQ(vibration.RumblesSent(), 2);
        ASSERT_GE(log.rumbles.size(), 2u);
        EXPECT_EQ(log.rumbles[0].low, DesktopVibration::EffectRumble(5).low);
        EXPECT_EQ(log.rumbles[0].high, DesktopVibration::EffectRumble(5).high);
        EXPECT_EQ(log.rumbles[1].high, DesktopVibration::ImpactRumble(0).high);
        vibration.ControllerRemoved(SDL_JoystickGetDeviceInstanceID(index));
        EXPECT_EQ(vibration.ControllerCount(), 0);
        vibration.PlayPredefined(0);
        EXPECT_EQ(vibration.RumblesSent(), 2);
    }
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
