#pragma once
// The phone's screen and application services on a desktop: the window's size in pixels, a safe
// area (the whole window, or an emulated notched phone), web addresses and the game's own pages (as
// file URLs) opened in the browser, the clipboard, quitting, and screenshots saved as PNG.
#include "engine/Services.h"

#include <SDL2/SDL.h>

#include <functional>
#include <string>

namespace pictavo {

class SdlRenderer;

class DesktopPlatform : public AppPlatform {
public:
    // Works on a window's renderer and on an off-screen one alike.
    explicit DesktopPlatform(SdlRenderer& renderer);

    Vector2 ScreenSize() const override;
    Rect SafeArea() const override;
    void OpenURL(const std::string& url) override;
    void OpenOwnPage(const std::string& name) override;
    void SetClipboard(const std::string& text) override;
    void RequestPaste() override; // SDL's clipboard text, as a paste
    void Quit() override;
    bool CaptureScreenshot(const std::string& path) override;

    // A notched phone: 6 % of the height kept clear at the top, 4 % at the bottom.
    void EmulateNotchedPhone(bool on) { notched_ = on; }
    static Rect NotchedSafeArea(Vector2 screen);
    std::string Clipboard() const;
    bool QuitRequested() const { return quitRequested_; }

    // Draws the current frame into the renderer (a screenshot is taken of that).
    void SetFrameRenderer(std::function<void()> render) { renderFrame_ = std::move(render); }
    void SetQuitHandler(std::function<void()> onQuit) { onQuit_ = std::move(onQuit); }
    // Opens a URL; true on success. SDL_OpenURL by default.
    void SetUrlOpener(std::function<bool(const std::string&)> opener) { openUrl_ = std::move(opener); }

private:
    SdlRenderer& renderer_;
    bool notched_ = false;
    bool quitRequested_ = false;
    std::string clipboard_;
    std::function<void()> renderFrame_;
    std::function<void()> onQuit_;
    std::function<bool(const std::string&)> openUrl_;
};

} // namespace pictavo
