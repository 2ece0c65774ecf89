#include "platform/sdl/DesktopPlatform.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlRenderer.h"


#include <cmath>
#include <filesystem>

namespace pictavo {

DesktopPlatform::DesktopPlatform(SdlRenderer& renderer)
    : renderer_(renderer), openUrl_([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }) {}

Vector2 DesktopPlatform::ScreenSize() const { return renderer_.OutputSize(); } // drawable pixels (high DPI)

Rect DesktopPlatform::NotchedSafeArea(Vector2 screen) {
    const float top = std::round(screen.y * 0.06f), bottom = std::round(screen.y * 0.04f);
    return {0, bottom, screen.x, screen.y - top - bottom};
}

Rect DesktopPlatform::SafeArea() const {
    const Vector2 screen = ScreenSize();
    return notched_ ? NotchedSafeArea(screen) : Rect{0, 0, screen.x, screen.y};
}

void DesktopPlatform::OpenURL(const std::string& url) {
    if (Links::Kind(url) != LinkKind::Web && !Links::IsMail(url)) {
        Log::Warning("Not opening " + Links::Shown(url) + ": only web and mail addresses are opened");
        return;
    }
    Log::Info("Open URL: " + url);
    if (!openUrl_ || !openUrl_(url)) Log::Warning("Could not open the URL " + url + ": " + SDL_GetError());
}

// The page is opened where it lies, as a file: it reads the same with no network.
void DesktopPlatform::OpenOwnPage(const std::string& name) {
    const std::string path = Files::Combine(Files::DataPath(), name);
    if (Links::Kind(name) != LinkKind::OwnPage || !Files::Exists(path)) {
        Log::Warning("The game's page \"" + Links::Shown(name) + "\" is not in its assets folder " + Files::DataPath() +
                     "; it is not opened");
        return;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::string url = Links::FileUrl(error ? path : absolute.lexically_normal().string());
    Log::Info("Open the game's page: " + url);
    if (!openUrl_ || !openUrl_(url)) Log::Warning("Could not open the game's page " + url + ": " + SDL_GetError());
}

void DesktopPlatform::SetClipboard(const std::string& text) {
    clipboard_ = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0) return;
    Log::Info("No system clipboard here: the text is kept in the game (" + std::to_string(text.size()) + " bytes)");
}

std::string DesktopPlatform::Clipboard() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    return clipboard_;
}

void DesktopPlatform::RequestPaste() { Engine::Get().Paste(Clipboard()); }

void DesktopPlatform::Quit() {
    quitRequested_ = true;
    if (onQuit_) onQuit_();
}

bool DesktopPlatform::CaptureScreenshot(const std::string& path) {
    if (path.empty()) {
        Log::Warning("Screenshot not taken: no file name");
        return false;
    }
    if (!Files::MayWrite(path)) {
        Log::Warning("Screenshot not taken: another running game writes the data folder of " + path);
        return false;
    }
    if (renderFrame_) renderFrame_();
    SDL_Surface* surface = renderer_.ReadPixels();
    if (!surface) {
        Log::Warning("Screenshot not taken: the frame could not be read (" + path + ")");
        return false;
    }
    const std::filesystem::path target(path);
    if (target.has_parent_path() && !Files::MakeDirectories(target.parent_path().string())) {
        Log::Warning("Screenshot not taken: cannot create the folder " + target.parent_path().string());
        SDL_FreeSurface(surface);
        return false;
    }
    // Written beside the target and renamed, so nobody sees half a picture.
    const std::string temporary = Files::TemporaryName(path);
    std::string error = "cannot move it in place";
    const bool saved = SavePng(surface, temporary, &error);
    SDL_FreeSurface(surface);
    if (!saved || !Files::Move(temporary, path)) {
        Log::Warning("Screenshot not taken: could not write " + path + " (" + error + ")");
        Files::Delete(temporary);
        return false;
    }
    Log::Info("Screenshot saved: " + path);
    return true;
}

} // namespace pictavo
