#include "platform/web/WebPlatform.h"

#include "engine/Files.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/local/LocalTexts.h"
#include "platform/web/Browser.h"
#include "platform/web/WebRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <emscripten.h>

namespace pictavo {

Vector2 WebPlatform::ScreenSize() const { return renderer_.OutputSize(); }

Rect WebPlatform::SafeArea() const {
    const Vector2 screen = ScreenSize();
    const float left = std::round(pv_safe_inset(0)), top = std::round(pv_safe_inset(1));
    const float right = std::round(pv_safe_inset(2)), bottom = std::round(pv_safe_inset(3));
    const float w = std::max(1.f, screen.x - left - right), h = std::max(1.f, screen.y - top - bottom);
    return {left, bottom, w, h}; // origin bottom-left
}

// Phones tell the page who they are; the game uses it only for the store links.
RuntimePlatform WebPlatform::Platform() const {
    const int kind = EM_ASM_INT({
        const ua = navigator.userAgent || "";
        if (/Android/i.test(ua)) return 1;
        if (/iPhone|iPad|iPod/i.test(ua) || (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1)) return 2;
        return 0;
    });
    return kind == 1 ? RuntimePlatform::Android : kind == 2 ? RuntimePlatform::IPhone : RuntimePlatform::Desktop;
}

void WebPlatform::OpenURL(const std::string& url) {
    Log::Info("Open URL: " + url);
    pv_open_url(url.c_str());
}

void WebPlatform::OpenOwnPage(const std::string& name) {
    if (Links::Kind(name) != LinkKind::OwnPage) {
        Log::Warning("The game's page \"" + Links::Shown(name) + "\" is no page of the site; it is not opened");
        return;
    }
    Log::Info("Open the game's page: " + name);
    pv_open_page(name.c_str());
}

void WebPlatform::SetClipboard(const std::string& text) {
    clipboard_ = text;
    pv_set_clipboard(text.c_str());
}

namespace {
// The page's text field, in the words of the language played (the game hands them over).
void RequestText(bool fieldOnly) {
    const std::string hint = LocalTexts::Get("code_field_hint", "Type or paste a code");
    const std::string ok = LocalTexts::Get("ok_button", "OK"), cancel = LocalTexts::Get("cancel_button", "Cancel");
    pv_request_text(fieldOnly ? 1 : 0, hint.c_str(), ok.c_str(), cancel.c_str());
}
} // namespace

void WebPlatform::RequestPaste() { RequestText(false); }

bool WebPlatform::RequestTextEntry() {
    RequestText(true);
    return true;
}

bool WebPlatform::RequestTextFile() {
    pv_open_text_file();
    return true;
}

bool WebPlatform::OfferTextFile(const std::string& name, const std::string& text) {
    pv_offer_text_file(name.c_str(), text.c_str());
    return true;
}

// A page cannot close its own tab: the game ends and the page says so.
void WebPlatform::Quit() {
    if (onQuit_) onQuit_();
}

bool WebPlatform::CaptureScreenshot(const std::string& path) {
    if (path.empty()) {
        Log::Warning("Screenshot not taken: no file name");
        return false;
    }
    if (!Files::MayWrite(path)) {
        Log::Warning("Screenshot not taken: another running game writes the data folder of " + path);
        return false;
    }
    if (renderFrame_) renderFrame_();
    const std::filesystem::path target(path);
    if (target.has_parent_path() && !Files::MakeDirectories(target.parent_path().string())) {
        Log::Warning("Screenshot not taken: cannot create the folder " + target.parent_path().string());
        return false;
    }
    const std::string temporary = Files::TemporaryName(path);
    if (!renderer_.SavePng(temporary) || !Files::Move(temporary, path)) {
        Log::Warning("Screenshot not taken: could not write " + path);
        Files::Delete(temporary);
        return false;
    }
    Log::Info("Screenshot saved: " + path);
    return true;
}

} // namespace pictavo
