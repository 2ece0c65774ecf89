#include "platform/sdl/SdlBackend.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "platform/sdl/FrameDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <limits>

namespace pictavo {
namespace {
// Reads a file of the installed package through SDL's RWops (inside the APK on Android).
std::optional<std::string> ReadThroughRWops(const std::string& fullPath) {
    SDL_RWops* rw = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string data;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) data.reserve(size_t(size));
    char buffer[16384];
    for (size_t n; (n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0;) data.append(buffer, n);
    SDL_RWclose(rw);
    return data;
}

std::string KeyName(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE: return "escape";
    case SDLK_AC_BACK: return KeyboardFocus::kBack; // the Android back key: where the screen's Back goes
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "return";
    case SDLK_DELETE: return "delete";
    case SDLK_SPACE: return "space";
    case SDLK_TAB: return "tab";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    default: break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
    return {};
}

bool Repeats(const std::string& key) { return key == "backspace" || key == "delete" || key == "left" || key == "right"; }
} // namespace

Color SdlBackend::BackgroundTop() { return kScreenBackgroundTop; }
Color SdlBackend::BackgroundBottom() { return kScreenBackgroundBottom; }

SdlBackend::SdlBackend() = default;
SdlBackend::~SdlBackend() { Shutdown(); }

SdlBackend::StartResult SdlBackend::Start(const SdlBackendConfig& config, std::string* message) {
    config_ = config;
    auto fail = [&](StartResult result, std::string why) {
        if (message) *message = std::move(why);
        Shutdown();
        return result;
    };
    const int w = std::max(1, int(config.size.x)), h = std::max(1, int(config.size.y));
    Files::SetPackageReader(ReadThroughRWops);
    const std::string assets = config.assetsDir.empty() ? Resources::AssetsPath() : config.assetsDir;
    if (config.offscreen) {
        // No window and no video driver: the software renderer draws into a surface (in the order an
        // X11 window keeps its pixels).
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1); // silent runs
        if (SDL_Init(0) != 0) return fail(StartResult::Failed, std::string("SDL could not start: ") + SDL_GetError());
        sdlStarted_ = true;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!sdlRenderer_) return fail(StartResult::Failed, std::string("No off-screen renderer: ") + SDL_GetError());
    } else {
        // On Android the back key comes as SDLK_AC_BACK only when SDL is told to keep it.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return fail(StartResult::NoDisplay, std::string(kNoDisplayMessage) + " (" + SDL_GetError() + ")");
        sdlStarted_ = true;
        // With no display SDL quietly picks an invisible driver; say so instead of running unseen.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy" || driver.empty())
            return fail(StartResult::NoDisplay, std::string(kNoDisplayMessage) + " (the video driver is '" + driver + "')");
        window_ = SDL_CreateWindow("Pictavo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return fail(StartResult::Failed, std::string("Could not open the window: ") + SDL_GetError());
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer_) {
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "): drawing in software");
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdlRenderer_) return fail(StartResult::Failed, std::string("No renderer for the window: ") + SDL_GetError());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdlRenderer_, &info);
        Log::Info(std::string("Window on the ") + driver + " video driver, " + (info.name ? info.name : "?") + " renderer");
        SDL_StartTextInput();
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    renderer_->SetFonts(config.fonts, assets);
    platform_ = std::make_unique<DesktopPlatform>(*renderer_);
    platform_->EmulateNotchedPhone(config.notchedSafeArea);
    platform_->SetFrameRenderer([this] { DrawFrame(false); });
    platform_->SetQuitHandler([this] { quitRequested_ = true; });
    // The sound device (and the mixer library) and the game controllers are found once the first
    // frame is up (StartAfterFirstFrame): the first frame needs neither.
    if (config.openAudio) audio_.OpenLater();
    InstallServices();
    lastTick_ = Clock::now();
    needsFrame_ = true;
    return StartResult::Ok;
}

void SdlBackend::StartAfterFirstFrame() {
    if (startedAfterFirstFrame_) return;
    startedAfterFirstFrame_ = true;
    audio_.OpenPending();
    if (!window_) return;
    // Scanning for controllers reads every input device: a few milliseconds.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("No game controller support: ") + SDL_GetError());
    vibration_.OpenControllers();
}

void SdlBackend::InstallServices() {
    auto& s = Engine::Get().services();
    s.platform = platform_.get();
    s.audio = &audio_;
    s.vibration = &vibration_;
    s.renderer = renderer_.get();
    Engine::Get().SetScreenSize(renderer_->OutputSize());
}

void SdlBackend::Shutdown() {
    auto& s = Engine::Get().services();
    if (renderer_ && s.renderer == renderer_.get()) s = Services{};
    Resources::ClearCache(); // the pictures belong to this renderer
    audio_.Close();
    vibration_.CloseControllers();
    platform_.reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    sdlRenderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    Files::SetPackageReader({});
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

Vector2 SdlBackend::PixelsPerPoint() const {
    if (!window_ || !renderer_) return {1, 1};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vector2 out = renderer_->OutputSize();
    if (w <= 0 || h <= 0) return {1, 1};
    return {out.x / float(w), out.y / float(h)};
}

void SdlBackend::UpdatePaused() {
    const bool paused = minimized_ || !focused_;
    if (paused == paused_) return;
    paused_ = paused;
    Log::Info(paused ? "The window is put away: the game pauses" : "The window is back: the game goes on");
    Engine::Get().SetApplicationPaused(paused);
    needsFrame_ = true;
}

void SdlBackend::ScreenChanged() {
    Engine::Get().SetScreenSize(renderer_->OutputSize());
    needsFrame_ = true;
}

int SdlBackend::PointerFor(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1; // the lowest free one; 0 is the mouse
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlBackend::HandleEvent(const SDL_Event& e) {
    Engine& engine = Engine::Get();
    const Vector2 scale = PixelsPerPoint();
    const Vector2 out = renderer_ ? renderer_->OutputSize() : Vector2{1, 1};
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: quitRequested_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: minimized_ = true; UpdatePaused(); break;
    case SDL_APP_DIDENTERFOREGROUND: minimized_ = false; UpdatePaused(); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // X11 reports shown, hidden, shown while it maps a new window: that is no pause (it
            // would write the save at every launch). Once a frame is up, hidden means put away.
            if (framesDrawn_ == 0) break;
            minimized_ = true;
            UpdatePaused();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimized_ = false; UpdatePaused(); needsFrame_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; UpdatePaused(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; UpdatePaused(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: ScreenChanged(); break;
        case SDL_WINDOWEVENT_EXPOSED: needsFrame_ = true; break;
        case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
        default: break;
        }
        break;
    // The mouse is pointer 0. Touches also arrive as mouse events; those copies are ignored.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        tapToReport_ = config_.reportTaps;
        engine.PointerDown(Vector2{float(e.button.x), float(e.button.y)} * scale, 0);
        needsFrame_ = true;
        break;
    case SDL_MOUSEMOTION:
        // Hovering does nothing in the game: only drags are passed on (and wake the loop).
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        engine.PointerMove(Vector2{float(e.motion.x), float(e.motion.y)} * scale, 0);
        needsFrame_ = true;
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        engine.PointerUp(Vector2{float(e.button.x), float(e.button.y)} * scale, 0);
        needsFrame_ = true;
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        engine.Scroll(Vector2{float(x), float(y)} * scale, Vector2{e.wheel.preciseX, e.wheel.preciseY} * flip);
        needsFrame_ = true;
        break;
    }
    // Fingers: positions come normalised to the window; pointers 1, 2, ... while they are down.
    case SDL_FINGERDOWN: {
        const int id = PointerFor(e.tfinger.fingerId, true);
        engine.PointerDown({e.tfinger.x * out.x, e.tfinger.y * out.y}, id);
        needsFrame_ = true;
        break;
    }
    case SDL_FINGERMOTION: {
        const int id = PointerFor(e.tfinger.fingerId, false);
        if (id < 0) break;
        engine.PointerMove({e.tfinger.x * out.x, e.tfinger.y * out.y}, id);
        needsFrame_ = true;
        break;
    }
    case SDL_FINGERUP: {
        const int id = PointerFor(e.tfinger.fingerId, false);
        if (id < 0) break;
        engine.PointerUp({e.tfinger.x * out.x, e.tfinger.y * out.y}, id);
        fingers_.erase(e.tfinger.fingerId);
        needsFrame_ = true;
        break;
    }
    case SDL_KEYDOWN: {
        std::string key = KeyName(e.key.keysym.sym);
        if (key == "tab" && (e.key.keysym.mod & KMOD_SHIFT)) key = "shift+tab"; // the focus ring goes back
        if (key.empty() || (e.key.repeat && !Repeats(key))) break;
        engine.KeyDown(key);
        needsFrame_ = true;
        break;
    }
    case SDL_TEXTINPUT:
        engine.TextInput(e.text.text);
        needsFrame_ = true;
        break;
    case SDL_CONTROLLERDEVICEADDED: vibration_.ControllerAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: vibration_.ControllerRemoved(e.cdevice.which); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The GPU lost its textures: load pictures and text again.
        Log::Warning("The renderer was reset: reloading pictures and text");
        Resources::ClearCache();
        if (renderer_) renderer_->SetFonts(renderer_->fonts(), config_.assetsDir);
        needsFrame_ = true;
        break;
    default: break;
    }
}

void SdlBackend::DrawFrame(bool present) {
    if (!renderer_) return;
    renderer_->BeginFrame(BackgroundTop(), BackgroundBottom());
    Engine::Get().Render(*renderer_);
    if (present && window_) SDL_RenderPresent(sdlRenderer_);
    else SDL_RenderFlush(sdlRenderer_);
    ++framesDrawn_;
    if (present) NoteFramePresented();
}

namespace {
long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}
} // namespace

void SdlBackend::NoteFramePresented() {
    if (tapToReport_) {
        tapToReport_ = false;
        std::fprintf(stderr, "tap presented at %lld\n", MonotonicNs());
    }
    if (firstTextFrameSeen_ || renderer_->TextRunsDrawn() == 0) return;
    firstTextFrameSeen_ = true;
    Log::Info("The first frame with text is frame " + std::to_string(framesDrawn_));
    if (!config_.exitAfterFirstFrame) return;
    std::fprintf(stderr, "first frame with text presented at %lld (frame %lld)\n", MonotonicNs(), (long long)framesDrawn_);
    quitRequested_ = true;
}

void SdlBackend::TickAndDraw(float dt) {
    Engine::Get().Tick(dt);
    ++ticks_;
    DrawFrame(true);
}

void SdlBackend::StopAfter(double seconds) {
    stopAt_ = seconds < 0 ? Clock::time_point::max()
                          : Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

int SdlBackend::IdleWaitMs() const {
    const auto now = Clock::now();
    double wait = std::numeric_limits<double>::infinity();
    const double deadline = Engine::Get().NextDeadline();
    if (deadline < 1e300) {
        // Game time moves on the next Tick by the real time slept, so wake when it reaches the deadline.
        const double sinceTick = std::chrono::duration<double>(now - lastTick_).count();
        wait = deadline - Time::time() - sinceTick;
    }
    if (stopAt_ != Clock::time_point::max()) wait = std::min(wait, std::chrono::duration<double>(stopAt_ - now).count());
    if (std::isinf(wait)) return -1;
    return int(std::clamp(std::ceil(wait * 1000.0), 0.0, double(std::numeric_limits<int>::max() / 2)));
}

void SdlBackend::QuitGame() {
    if (engineQuit_ || !renderer_) return;
    engineQuit_ = true;
    Engine::Get().Quit();
}

bool SdlBackend::Step() {
    if (!renderer_) return false;
    if (driver_ && driver_->Finished()) quitRequested_ = true;
    if (quitRequested_) {
        QuitGame();
        return false;
    }
    if (Clock::now() >= stopAt_) {
        // The time limit pauses the loop; the game goes on if the caller steps again.
        stopAt_ = Clock::time_point::max();
        return false;
    }
    if (framesDrawn_ > 0) StartAfterFirstFrame();
    if (config_.offscreen) {
        // As fast as possible with a fixed frame time (screenshots, golden images, scripts).
        if (driver_) driver_->BeforeFrame(config_.offscreenFrameTime);
        TickAndDraw(config_.offscreenFrameTime);
        return true;
    }

    const bool busy = needsFrame_ || !Engine::Get().IsIdle() || (driver_ && driver_->KeepsAwake());
    SDL_Event e;
    if (busy) {
        // At most 60 frames a second when vsync does not hold the loop back. The wait comes before
        // the input is read, so a tap that lands in it is in this frame, not the next. The first
        // frame never waits: the time since the window opened went on loading the first screen.
        if (framesDrawn_ > 0) WaitForNextFrame(kFrameInterval - std::chrono::duration<double>(Clock::now() - lastTick_).count());
    } else if (framesDrawn_ > 0 && audio_.DecodeNextPending()) {
        // The first frame is up and nothing moves: the sound effects are decoded now, one a pass, with
        // the input read between them, rather than before the window showed anything.
    } else {
        // Nothing to animate: sleep until an event or the game's next timed wait.
        const int wait = IdleWaitMs();
        const int got = wait < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, wait);
        if (got) HandleEvent(e);
        else if (Engine::Get().NextDeadline() < 1e300) needsFrame_ = true; // a timed wait is over
    }
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (quitRequested_ || Clock::now() >= stopAt_) return Step(); // ends or pauses the loop
    if (!busy && !needsFrame_ && Engine::Get().IsIdle()) return true; // woke for nothing the game sees

    const auto now = Clock::now();
    float dt = float(std::chrono::duration<double>(now - lastTick_).count());
    if (busy) dt = std::min(dt, kMaxBusyFrameTime);
    dt = std::max(dt, 1e-4f);
    lastTick_ = now;
    needsFrame_ = false;
    if (driver_) driver_->BeforeFrame(dt);
    TickAndDraw(dt);
    return true;
}

namespace {
// A press or a release (of a button, a finger, a key), or the window closing: what a player waits to
// see answered. Motion is not (a drag moves many times a frame).
bool AnsweredAtOnce(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_FINGERDOWN: case SDL_FINGERUP:
    case SDL_KEYDOWN: case SDL_KEYUP: case SDL_QUIT: return true;
    default: return false;
    }
}
} // namespace

bool SdlBackend::WaitForNextFrame(double seconds) {
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        const double left = std::chrono::duration<double>(until - Clock::now()).count();
        SDL_Event e;
        if (left <= 0 || !SDL_WaitEventTimeout(&e, std::max(1, int(std::lround(left * 1000.0))))) return false;
        HandleEvent(e);
        if (AnsweredAtOnce(e)) return true;
    }
}

int SdlBackend::Run(FrameDriver* driver) {
    driver_ = driver;
    if (config_.offscreen && !driver_) {
        RunUntilIdle(600);
        driver_ = nullptr;
        return 0;
    }
    while (Step()) {
    }
    const int code = driver_ ? driver_->ExitCode() : 0;
    driver_ = nullptr;
    return code;
}

int SdlBackend::RunUntilIdle(int maxFrames) {
    int frames = 0;
    while (frames < maxFrames && !quitRequested_) {
        if (framesDrawn_ > 0) StartAfterFirstFrame();
        TickAndDraw(config_.offscreenFrameTime);
        ++frames;
        if (Engine::Get().IsIdle()) break;
    }
    return frames;
}

} // namespace pictavo
