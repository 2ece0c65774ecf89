#pragma once
// The browser backend: the page's canvas, its renderer and services, and the frame loop. Frames are
// drawn on demand with requestAnimationFrame: while anything moves, one per display frame; when the
// game is idle none at all, only a timer for the game's next timed wait, so an idle page costs no CPU.
// Input arrives from the page's pointer and key listeners (browser.js, pictavo.html) between frames.
#include "engine/Math.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebRenderer.h"
#include "platform/web/WebShareService.h"
#include "platform/web/WebVibration.h"

#include <map>
#include <string>

namespace pictavo {

class ScriptPlayer;

class WebBackend {
public:
    static WebBackend* Current();

    WebBackend();
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Installs the renderer and services in the engine and schedules the first frame.
    void Start();
    // A script plays the game between frames; the page hears its result when it ends.
    void SetScript(ScriptPlayer* player) { script_ = player; }

    // The page's events, in canvas pixels.
    enum class PointerPhase { Down = 0, Move = 1, Up = 2, Cancel = 3 };
    void Pointer(PointerPhase phase, int pointer, Vector2 at);
    void Wheel(Vector2 at, Vector2 delta);
    void Key(const std::string& key, bool repeat);
    void Text(const std::string& utf8);
    void Pasted(std::string utf8); // a text handed over whole: a paste, a file, the page's text field
    void Back();
    void Hidden(bool hidden);
    void Resized();
    // The browser took (or refused: storage full, a private window) the data folder's last flush.
    void StorageResult(bool stored);
    // Something outside changed what the screen shows (a picture finished decoding).
    void Wake() { RequestFrame(); }

    void Frame(double nowMs);
    WebShareService& share() { return share_; }
    int64_t FramesDrawn() const { return framesDrawn_; }
    int PicturesPending() const { return renderer_.PendingPictures(); }

    static constexpr float kMaxBusyFrameTime = 0.25f;
    // The first screen reaches the canvas complete: while a picture it asked for is still decoding,
    // its frames are drawn but not shown, for at most this long after the start (a picture that
    // takes longer is drawn in when it is ready, as on any later screen).
    static constexpr double kFirstScreenWaitMs = 1500;

private:
    void RequestFrame();
    void ScheduleWake();
    void Draw(bool mayHold = false);
    void Finish(int exitCode);
    bool Busy() const;
    void TellBack();

    WebRenderer renderer_;
    WebPlatform platform_{renderer_};
    WebAudio audio_;
    WebVibration vibration_;
    WebShareService share_;
    ScriptPlayer* script_ = nullptr;
    bool frameRequested_ = false;
    long wakeTimer_ = 0;
    bool needsFrame_ = true;
    bool running_ = false; // the last frame asked for the next one at once
    bool hidden_ = false;
    bool storageFailing_ = false;
    bool finished_ = false;
    int toldBack_ = -1; // whether the page was last told the screen has a Back
    double lastTickMs_ = -1;
    double startMs_ = 0;
    int64_t framesDrawn_ = 0;
};

} // namespace pictavo
