// The SDL backend without a display: started off screen (software renderer into a surface), fed
// SDL events by hand, stepped frame by frame.
#include "platform/sdl/SdlBackend.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/sdl/FrameDriver.h"
#include "sdl/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace pictavo;

namespace {
// Covers the screen and writes down everything the engine delivers to it.
struct Recorder : Component {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    bool IsRaycastTarget() const override { return true; }
    uint32_t PointerEvents() const override {
        return PointerMask::Down | PointerMask::Up | PointerMask::Click | PointerMask::BeginDrag | PointerMask::Drag | PointerMask::Scroll;
    }
    static std::string At(const PointerEventData& d) {
        return std::to_string(d.pointerId) + "@" + std::to_string(int(std::lround(d.position.x))) + "," +
               std::to_string(int(std::lround(d.position.y)));
    }
    void OnPointerDown(PointerEventData& d) override { log->push_back("down " + At(d)); }
    void OnPointerUp(PointerEventData& d) override { log->push_back("up " + At(d)); }
    void OnPointerClick(PointerEventData& d) override { log->push_back("click " + At(d)); }
    void OnDrag(PointerEventData& d) override { log->push_back("drag " + At(d)); }
    void OnScroll(PointerEventData& d) override {
        log->push_back("scroll " + std::to_string(int(d.scrollDelta.x)) + "," + std::to_string(int(d.scrollDelta.y)));
    }
    void Update() override {
        for (const char* key : {"escape", "back", "backspace", "return", "a", "z", "7", "left", "up", "down", "tab", "shift+tab"})
            if (Engine::Get().GetKeyDown(key)) log->push_back(std::string("key ") + key);
        if (!Engine::Get().TypedText().empty()) log->push_back("typed " + Engine::Get().TypedText());
    }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

// Keeps the loop busy for a number of frames (like a tween would).
struct Animating : Component {
    int framesLeft;
    explicit Animating(int n) : framesLeft(n) {}
    void Update() override { if (framesLeft > 0) --framesLeft; }
    bool IsAnimating() const override { return framesLeft > 0; }
};

struct Waiter : Component {
    float seconds;
    bool done = false;
    explicit Waiter(float s) : seconds(s) {}
    void Start() override { StartCoroutine(Wait()); }
    Routine Wait() {
        co_await WaitForSeconds{seconds};
        done = true;
    }
};

struct CountingDriver : FrameDriver {
    int frames = 0, stopAfter;
    explicit CountingDriver(int n) : stopAfter(n) {}
    void BeforeFrame(float) override { ++frames; }
    bool Finished() const override { return frames >= stopAfter; }
    int ExitCode() const override { return 7; }
};

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x; e.motion.y = y; e.motion.which = which;
        e.motion.state = button ? SDL_BUTTON(button) : 0;
    } else {
        e.button.x = x; e.button.y = y; e.button.button = button; e.button.which = which;
    }
    return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}
SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoLevel(LogLevel::Error);
        Log::ClearTail();
        Engine::Get().Reset();
        config.offscreen = true;
        config.size = {300, 600};
        config.fonts = {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
                        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};
        config.openAudio = false;
    }
    void TearDown() override { Engine::Get().Reset(); }

    void StartWithRecorder() {
        std::string message;
        ASSERT_EQ(backend.Start(config, &message), SdlBackend::StartResult::Ok) << message;
        Engine::RegisterScene("BackendTest", [this] {
            auto* o = GameObject::Create("Recorder");
            o->transform().Stretch();
            o->AddComponent<Recorder>(&events);
        });
        Engine::LoadSceneNow("BackendTest");
        backend.Step(); // Start
        events.clear();
    }
    // Events are handled at the start of the next frame.
    std::vector<std::string> Feed(std::initializer_list<SDL_Event> sdlEvents) {
        events.clear();
        for (const auto& e : sdlEvents) backend.HandleEvent(e);
        backend.Step();
        return events;
    }

    SdlBackendConfig config;
    SdlBackend backend;
    std::vector<std::string> events;
};
} // namespace

TEST_F(SdlBackendTest, OffscreenStartInstallsTheServicesAndDrawsTheBackground) {
    std::string message;
    ASSERT_EQ(backend.Start(config, &message), SdlBackend::StartResult::Ok) << message;
    auto& s = Engine::Get().services();
    EXPECT_EQ(s.renderer, &backend.renderer());
    EXPECT_EQ(s.platform, &backend.platform());
    EXPECT_EQ(s.audio, &backend.audio());
    EXPECT_EQ(s.vibration, &backend.vibration());
    EXPECT_EQ(Engine::Get().ScreenSize(), (Vector2{300, 600}));
    EXPECT_EQ(s.platform->ScreenSize(), (Vector2{300, 600}));
    EXPECT_EQ(backend.window(), nullptr);

    backend.DrawFrame();
    SDL_Surface* frame = backend.renderer().ReadPixels();
    ASSERT_NE(frame, nullptr);
    const SDL_Color top = pictavo::testing::PixelAt(frame, 150, 0), bottom = pictavo::testing::PixelAt(frame, 150, 599);
    SDL_FreeSurface(frame);
    EXPECT_EQ((std::array<int, 3>{top.r, top.g, top.b}), (std::array<int, 3>{0x2D, 0x1B, 0x69}));
    EXPECT_NEAR(bottom.b, 0xD1, 2);
    // Files of the package are read through SDL's RWops.
    const auto file = std::filesystem::temp_directory_path() / ("pictavo-package-" + std::to_string(::getpid()));
    std::ofstream(file) << "streamed";
    EXPECT_EQ(Files::ReadPackageFile(file.string()).value_or(""), "streamed");
    EXPECT_FALSE(Files::ReadPackageFile(file.string() + ".missing").has_value());
    std::filesystem::remove(file);
}

TEST_F(SdlBackendTest, WithoutADisplayTheWindowIsRefusedPlainly) {
    for (const char* driver : {"offscreen", "no-such-video-driver"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        SdlBackend windowed;
        SdlBackendConfig c = config;
        c.offscreen = false;
        std::string message;
        EXPECT_EQ(windowed.Start(c, &message), SdlBackend::StartResult::NoDisplay) << driver;
        EXPECT_EQ(message.rfind(SdlBackend::kNoDisplayMessage, 0), 0u) << message;
        EXPECT_EQ(Engine::Get().services().renderer, nullptr);
        EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    }
    unsetenv("SDL_VIDEODRIVER");
}

TEST_F(SdlBackendTest, MouseIsPointerZeroAndTouchCopiesAreIgnored) {
    StartWithRecorder();
    EXPECT_EQ(Feed({Mouse(SDL_MOUSEBUTTONDOWN, 40, 50)}), std::vector<std::string>{"down 0@40,50"});
    EXPECT_EQ(Feed({Mouse(SDL_MOUSEMOTION, 40, 150)}), std::vector<std::string>{"drag 0@40,150"});
    EXPECT_EQ(Feed({Mouse(SDL_MOUSEBUTTONUP, 40, 150)}), std::vector<std::string>{"up 0@40,150"});
    EXPECT_EQ(Feed({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Mouse(SDL_MOUSEBUTTONUP, 12, 10)}),
              (std::vector<std::string>{"down 0@10,10", "up 0@12,10", "click 0@12,10"}));
    // Hover, other buttons and the mouse copies of touches do nothing.
    EXPECT_TRUE(Feed({Mouse(SDL_MOUSEMOTION, 5, 5, 0)}).empty());
    EXPECT_TRUE(Feed({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT)}).empty());
    EXPECT_TRUE(Feed({Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                      Mouse(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)})
                    .empty());
    EXPECT_TRUE(Feed({Mouse(SDL_MOUSEBUTTONUP, 5, 5)}).empty()); // a release with no press
}

// A busy loop waits out the rest of its frame interval; a press that comes meanwhile ends the wait
// (the frame answering a tap is drawn at once), motion alone does not.
TEST_F(SdlBackendTest, APressEndsTheWaitForTheNextFrameAndMotionDoesNot) {
    StartWithRecorder();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event hover = Mouse(SDL_MOUSEMOTION, 40, 150, 0);
    SDL_PushEvent(&hover);
    EXPECT_FALSE(backend.WaitForNextFrame(0.02)); // handled, and the wait went on to its end
    SDL_Event press = Mouse(SDL_MOUSEBUTTONDOWN, 40, 50);
    SDL_PushEvent(&press);
    EXPECT_TRUE(backend.WaitForNextFrame(10)); // at once, not in ten seconds
    backend.Step();
    EXPECT_EQ(events, std::vector<std::string>{"down 0@40,50"});
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(SdlBackendTest, FingersAreMappedToPixelsWithTheirOwnPointers) {
    StartWithRecorder();
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f)}),
              (std::vector<std::string>{"down 1@150,150", "down 2@30,540"}));
    EXPECT_EQ(Feed({Finger(SDL_FINGERUP, 77, 0.5f, 0.25f)}), (std::vector<std::string>{"up 1@150,150", "click 1@150,150"}));
    // The freed pointer number is used again by the next finger.
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 99, 0.2f, 0.2f)}), std::vector<std::string>{"down 1@60,120"});
    EXPECT_EQ(Feed({Finger(SDL_FINGERMOTION, 78, 0.1f, 0.5f)}), std::vector<std::string>{"drag 2@30,300"});
    EXPECT_TRUE(Feed({Finger(SDL_FINGERMOTION, 1234, 0.1f, 0.5f), Finger(SDL_FINGERUP, 1234, 0.1f, 0.5f)}).empty());
}

TEST_F(SdlBackendTest, KeysAndTypedText) {
    StartWithRecorder();
    struct Case {
        SDL_Keycode key;
        bool repeat;
        std::vector<std::string> expected;
        Uint16 mod = KMOD_NONE;
    };
    const std::vector<Case> cases = {
        {SDLK_ESCAPE, false, {"key escape"}},
        {SDLK_AC_BACK, false, {"key back"}}, // the Android back key: the phone's back, not Escape
        {SDLK_BACKSPACE, false, {"key backspace"}},
        {SDLK_BACKSPACE, true, {"key backspace"}}, // held down: repeats
        {SDLK_RETURN, false, {"key return"}},
        {SDLK_KP_ENTER, false, {"key return"}},
        {SDLK_a, false, {"key a"}},
        {SDLK_z, false, {"key z"}},
        {SDLK_7, false, {"key 7"}},
        {SDLK_LEFT, true, {"key left"}},
        {SDLK_ESCAPE, true, {}}, // a held escape does not go back twice
        {SDLK_F5, false, {}},
        // The focus ring's keys.
        {SDLK_TAB, false, {"key tab"}},
        {SDLK_TAB, false, {"key shift+tab"}, KMOD_LSHIFT},
        {SDLK_TAB, false, {"key shift+tab"}, KMOD_RSHIFT},
        {SDLK_UP, false, {"key up"}},
        {SDLK_DOWN, false, {"key down"}},
        {SDLK_a, false, {"key a"}, KMOD_LSHIFT}, // a capital still types its letter
    };
    for (const auto& c : cases) EXPECT_EQ(Feed({Key(c.key, c.repeat, c.mod)}), c.expected) << SDL_GetKeyName(c.key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "şİ");
    EXPECT_EQ(Feed({text}), std::vector<std::string>{"typed şİ"});
}

TEST_F(SdlBackendTest, MinimiseAndFocusLossPauseOnce) {
    StartWithRecorder();
    EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST)}), std::vector<std::string>{"pause"});
    EXPECT_TRUE(backend.paused());
    EXPECT_TRUE(Feed({Window(SDL_WINDOWEVENT_MINIMIZED)}).empty()); // already paused
    EXPECT_TRUE(Feed({Window(SDL_WINDOWEVENT_RESTORED)}).empty());  // still not focused
    EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_FOCUS_GAINED)}), std::vector<std::string>{"resume"});
    EXPECT_FALSE(backend.paused());
    EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_MINIMIZED)}), std::vector<std::string>{"pause"});
    EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_RESTORED)}), std::vector<std::string>{"resume"});
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(Feed({background}), std::vector<std::string>{"pause"});
}

TEST_F(SdlBackendTest, AWindowBeingMappedIsNoPause) {
    // X11 maps a new window as shown, hidden, shown before its first frame: no pause, no save.
    std::string message;
    ASSERT_EQ(backend.Start(config, &message), SdlBackend::StartResult::Ok) << message;
    Engine::RegisterScene("BackendTest", [this] {
        GameObject::Create("Recorder")->AddComponent<Recorder>(&events);
    });
    Engine::LoadSceneNow("BackendTest");
    for (Uint8 e : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}) backend.HandleEvent(Window(e));
    backend.Step();
    EXPECT_FALSE(backend.paused());
    EXPECT_EQ(std::count(events.begin(), events.end(), "pause"), 0);
    EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_HIDDEN)}), std::vector<std::string>{"pause"}); // drawn: put away
}

TEST_F(SdlBackendTest, QuitEndsTheLoopAfterTheGameHearsIt) {
    StartWithRecorder();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.clear();
    backend.HandleEvent(quit);
    EXPECT_FALSE(backend.Step());
    EXPECT_EQ(events, std::vector<std::string>{"quit"});
    EXPECT_FALSE(backend.Step()); // the game is told once
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(Engine::Get().SceneRoot()->childCount(), 0u);
}

TEST_F(SdlBackendTest, OffscreenFramesUseTheFixedFrameTimeUntilIdle) {
    std::string message;
    ASSERT_EQ(backend.Start(config, &message), SdlBackend::StartResult::Ok) << message;
    Engine::RegisterScene("Busy", [] { GameObject::Create("a")->AddComponent<Animating>(10); });
    Engine::LoadSceneNow("Busy");
    const double before = Time::time();
    EXPECT_EQ(backend.RunUntilIdle(100), 10); // busy for ten updates, then idle
    EXPECT_NEAR(Time::time() - before, 10.0 / 60.0, 1e-5);
    EXPECT_EQ(backend.FramesDrawn(), 10);
    EXPECT_EQ(backend.RunUntilIdle(100), 1); // idle already: one frame
}

TEST_F(SdlBackendTest, ADriverIsSteppedBeforeEveryFrameAndEndsTheRun) {
    std::string message;
    ASSERT_EQ(backend.Start(config, &message), SdlBackend::StartResult::Ok) << message;
    CountingDriver driver(5);
    EXPECT_EQ(backend.Run(&driver), 7);
    EXPECT_EQ(driver.frames, 5);
    EXPECT_EQ(backend.Ticks(), 5);
}

TEST_F(SdlBackendTest, TheIdleLoopSleepsUntilTheNextTimedWait) {
    std::string message;
    ASSERT_EQ(backend.Start(config, &message), SdlBackend::StartResult::Ok) << message;
    EXPECT_EQ(backend.IdleWaitMs(), -1); // nothing timed: until an event
    Waiter* waiter = nullptr;
    Engine::RegisterScene("Wait", [&] { waiter = GameObject::Create("w")->AddComponent<Waiter>(2.0f); });
    Engine::LoadSceneNow("Wait");
    backend.RunUntilIdle(1); // Start runs the routine up to its wait
    EXPECT_TRUE(Engine::Get().IsIdle());
    const int wait = backend.IdleWaitMs();
    EXPECT_GT(wait, 1900);
    EXPECT_LE(wait, 2000);
    backend.StopAfter(0.5);
    EXPECT_LE(backend.IdleWaitMs(), 500);
    EXPECT_FALSE(waiter->done);
}
