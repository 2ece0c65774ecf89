#pragma once
// Screen and application facts in the browser: the canvas in device pixels, the CSS safe-area insets
// (a phone's notch and home bar), links opened in a new tab, the clipboard, PNG captures of the canvas.
#include "engine/Services.h"

#include <functional>
#include <string>

namespace pictavo {

class WebRenderer;

class WebPlatform : public AppPlatform {
public:
    explicit WebPlatform(WebRenderer& renderer) : renderer_(renderer) {}
    Vector2 ScreenSize() const override;
    Rect SafeArea() const override;
    RuntimePlatform Platform() const override;
    void OpenURL(const std::string& url) override;
    void OpenOwnPage(const std::string& name) override;
    void SetClipboard(const std::string& text) override;
    void RequestPaste() override;
    bool RequestTextEntry() override;
    bool RequestTextFile() override;
    bool OfferTextFile(const std::string& name, const std::string& text) override;
    void Quit() override;
    bool CaptureScreenshot(const std::string& path) override;

    // Draws the current frame before a capture, so it shows what the game shows now.
    void SetFrameRenderer(std::function<void()> render) { renderFrame_ = std::move(render); }
    void SetQuitHandler(std::function<void()> onQuit) { onQuit_ = std::move(onQuit); }
    const std::string& Clipboard() const { return clipboard_; }

private:
    WebRenderer& renderer_;
    std::function<void()> renderFrame_;
    std::function<void()> onQuit_;
    std::string clipboard_;
};

} // namespace pictavo
