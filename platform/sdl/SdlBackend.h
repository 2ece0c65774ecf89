#pragma once
// The real backend: an SDL window (or an off-screen surface), its renderer, the desktop services,
// and the frame loop. The loop draws on demand: when nothing is pending it sleeps until the next
// event or the next timed wait of the game, so an idle screen costs no CPU.
#include "engine/AppOptions.h"
#include "engine/Math.h"
#include "platform/sdl/DesktopPlatform.h"
#include "platform/sdl/DesktopVibration.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace pictavo {

class FrameDriver;

struct SdlBackendConfig {
    bool offscreen = false;          // software renderer into a surface: no window, no display needed
    Vector2 size{450, 800};          // window size (points) or surface size (pixels)
    bool notchedSafeArea = false;
    FontFiles fonts;                 // empty entries: the bundled files
    std::string assetsDir;
    float offscreenFrameTime = 1.f / 60.f; // off-screen frames are stepped with this fixed time
    bool openAudio = true;
    // Start-up measurements: the first frame presented with text on it is reported on stderr as
    // "first frame with text presented at NS (frame K)", NS on CLOCK_MONOTONIC, and the loop ends.
    bool exitAfterFirstFrame = false;
    // Tap latency measurements: the frame presented after each mouse press is reported on stderr as
    // "tap presented at NS", NS on CLOCK_MONOTONIC (set by $PICTAVO_REPORT_TAPS).
    bool reportTaps = false;
};

class SdlBackend {
public:
    enum class StartResult { Ok, NoDisplay, Failed };

    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window or the surface, installs the services in the engine. On NoDisplay or Failed,
    // `message` says why and nothing is left open.
    StartResult Start(const SdlBackendConfig& config, std::string* message);
    static constexpr const char* kNoDisplayMessage = "Pictavo needs a display: set DISPLAY or run under xvfb-run";

    // Runs the loop until the game quits or the driver is finished. Returns the exit code.
    int Run(FrameDriver* driver = nullptr);
    // One pass: wait (when idle) and handle events, then Tick and draw if anything happened.
    // False once the loop should end.
    bool Step();
    // Ends the current Run after this much wall time without quitting the game (benchmarks): a later
    // Run or Step goes on. Negative: no limit.
    void StopAfter(double seconds);

    // Off-screen: frames with the fixed frame time until the game is idle (at most `maxFrames`).
    int RunUntilIdle(int maxFrames);

    // Input and window events from SDL, translated for the engine.
    void HandleEvent(const SDL_Event& event);
    // Waits out what is left of a busy loop's frame interval (`seconds`), handling the events that
    // come: a press or a release ends the wait (true), so the frame that answers a tap is drawn at
    // once rather than after the rest of the interval.
    bool WaitForNextFrame(double seconds);
    // Draws the current frame (background and the scene) and shows it in the window.
    void DrawFrame(bool present = true);
    void RequestQuit() { quitRequested_ = true; }
    // The game closes (OnApplicationQuit, then the world is torn down), once: after a window's
    // last frame, or when an off-screen run's caller has taken what it wanted of the frame.
    void QuitGame();
    bool QuitRequested() const { return quitRequested_; }

    SdlRenderer& renderer() { return *renderer_; }
    DesktopPlatform& platform() { return *platform_; }
    SdlAudio& audio() { return audio_; }
    DesktopVibration& vibration() { return vibration_; }
    SDL_Window* window() const { return window_; }
    bool offscreen() const { return config_.offscreen; }
    bool paused() const { return paused_; }
    int64_t FramesDrawn() const { return framesDrawn_; }
    int64_t Ticks() const { return ticks_; }
    // How long an idle loop may sleep now, in milliseconds: until the game's next timed wait (or the
    // StopAfter limit); -1 for "until an event".
    int IdleWaitMs() const;
    // Window points to output pixels (high-DPI screens have more pixels than points).
    Vector2 PixelsPerPoint() const;

    static constexpr float kMaxBusyFrameTime = 0.25f;
    static constexpr double kFrameInterval = 1.0 / 60.0;

    static Color BackgroundTop();
    static Color BackgroundBottom();

private:
    using Clock = std::chrono::steady_clock;
    void Shutdown();
    void InstallServices();
    void StartAfterFirstFrame(); // once: the sound device and the game controllers
    void UpdatePaused();
    void ScreenChanged();
    int PointerFor(SDL_FingerID finger, bool create);
    void TickAndDraw(float dt);
    void NoteFramePresented();

    SdlBackendConfig config_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<DesktopPlatform> platform_;
    SdlAudio audio_;
    DesktopVibration vibration_;
    FrameDriver* driver_ = nullptr;

    bool quitRequested_ = false;
    bool engineQuit_ = false;
    bool needsFrame_ = true;
    bool minimized_ = false;
    bool focused_ = true;
    bool paused_ = false;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
    Clock::time_point lastTick_;
    Clock::time_point stopAt_ = Clock::time_point::max();
    int64_t framesDrawn_ = 0;
    int64_t ticks_ = 0;
    bool firstTextFrameSeen_ = false;
    bool startedAfterFirstFrame_ = false;
    bool tapToReport_ = false;
};

} // namespace pictavo
