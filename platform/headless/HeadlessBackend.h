#pragma once
// The test backend: no window, a clock the caller steps, and services that record what was asked of
// them (sounds played, vibrations, URLs opened, clipboard, screenshots requested, draw calls).
#include "engine/Renderer.h"
#include "engine/Services.h"
#include "platform/headless/FakeAdsService.h"
#include "platform/headless/FakeAlertService.h"
#include "platform/headless/FakeNotificationService.h"
#include "platform/headless/FakeRatingService.h"
#include "platform/headless/FakeShareService.h"

#include <string>
#include <vector>

namespace pictavo {

// Measures text with fixed metrics (so layout is the same on every machine) and reads picture sizes
// from PNG headers. It records what was drawn in the last frame.
class HeadlessRenderer : public Renderer {
public:
    struct DrawCall {
        enum Kind { Texture, Fill, Text } kind;
        Rect rect;
        Color color;
        std::string what;      // texture path or text
        SliceBorder slice{};   // textures drawn nine-sliced
        float sliceScale = 0;  // output pixels per texture pixel of the border; 0 when not sliced
        float fontPx = 0;      // text size in pixels
        int clipDepth = 0;     // clip rectangles in force
    };
    TexturePtr LoadTexture(const std::string& fullPath) override;
    void DrawTexture(const Texture& texture, const Rect& dst, Color tint, const SliceBorder* slice, float sliceScale) override;
    void FillRect(const Rect& dst, Color color) override;
    float MeasureText(FontStyle font, float sizePx, std::string_view utf8) override;
    float LineHeight(FontStyle font, float sizePx) override;
    void DrawText(FontStyle font, float sizePx, std::string_view utf8, Vector2 at, Color color) override;
    void PushClip(const Rect& clip) override {
        ++clipDepth;
        clips.push_back(clip);
    }
    void PopClip() override { --clipDepth; }
    Vector2 OutputSize() const override { return size; }

    Vector2 size{600, 1067};
    std::vector<DrawCall> calls;
    std::vector<Rect> clips; // every clip rectangle pushed in the last frame
    int clipDepth = 0;
};

class HeadlessPlatform : public AppPlatform {
public:
    Vector2 ScreenSize() const override { return screen; }
    Rect SafeArea() const override { return safeArea.width > 0 ? safeArea : Rect{0, 0, screen.x, screen.y}; }
    RuntimePlatform Platform() const override { return platform; }
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    void OpenOwnPage(const std::string& name) override { openedPages.push_back(name); }
    void SetClipboard(const std::string& text) override { clipboard = text; }
    void RequestPaste() override;
    bool RequestTextFile() override;
    bool OfferTextFile(const std::string& name, const std::string& text) override;
    void Quit() override { quitRequested = true; }
    bool CaptureScreenshot(const std::string& path) override;

    Vector2 screen{600, 1067};
    Rect safeArea{};
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::vector<std::string> openedUrls;
    std::vector<std::string> openedPages;
    std::vector<std::string> screenshots;
    std::string clipboard;
    // A browser's file picker and share sheet, when a test sets `hasFilePicker` / `offersFiles`: the
    // file the player picks, and the files offered.
    bool hasFilePicker = false, offersFiles = false;
    std::string pickedFile;
    std::vector<std::pair<std::string, std::string>> offeredFiles;
    bool quitRequested = false;
};

class HeadlessAudio : public AudioDevice {
public:
    struct Played {
        int source;
        std::string clip;
        bool loop;
        bool oneShot;
    };
    std::shared_ptr<AudioClip> LoadClip(const std::string& fullPath, const std::string& name) override;
    void Play(int source, const AudioClip& clip, bool loop) override;
    void PlayOneShot(int source, const AudioClip& clip) override;
    void Stop(int source) override { stopped.push_back(source); }
    void SetMute(int source, bool mute) override;
    bool IsMuted(int source) const;
    // Names of the one-shot clips played, in order.
    std::vector<std::string> OneShots() const;
    int CountOf(const std::string& clip) const;

    std::vector<Played> played;
    std::vector<int> stopped;
    std::vector<std::pair<int, bool>> mutes;
};

class HeadlessVibration : public VibrationService {
public:
    bool SupportsPredefinedEffects() const override { return supportsEffects; }
    void PlayPredefined(int effect) override { effects.push_back(effect); }
    void HapticImpact(int strength) override { impacts.push_back(strength); }

    bool supportsEffects = true;
    std::vector<int> effects;
    std::vector<int> impacts;
};

// Owns the headless services, installs them in the engine, and steps the frame loop.
class HeadlessBackend {
public:
    HeadlessBackend();
    ~HeadlessBackend();
    void Install();
    void SetScreen(Vector2 pixels);

    void Frame(float dt = kFrame);
    void Frames(int count, float dt = kFrame);
    void Seconds(float seconds, float dt = kFrame);
    // Draws one frame into the recording renderer.
    void Draw();

    static constexpr float kFrame = 1.f / 60.f;
    HeadlessRenderer renderer;
    HeadlessPlatform platform;
    HeadlessAudio audio;
    HeadlessVibration vibration;
    // The phone services, recording what the game asked of them.
    FakeAdsService ads;
    FakeAlertService alert;
    FakeNotificationService notifications;
    FakeShareService share;
    FakeRatingService rating;
};

} // namespace pictavo
