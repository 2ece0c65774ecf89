#include "platform/web/WebBackend.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ScriptPlayer.h"
#include "engine/Time.h"
#include "engine/local/LocalTexts.h"
#include "engine/local/Toast.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"
#include "platform/web/Browser.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

namespace pictavo {
namespace {
WebBackend* gCurrent = nullptr;

EM_BOOL OnAnimationFrame(double time, void*) {
    if (gCurrent) gCurrent->Frame(time);
    return EM_FALSE; // one frame; the next is asked for when needed
}

void OnWakeTimer(void*) {
    if (gCurrent) gCurrent->Wake();
}
} // namespace

WebBackend* WebBackend::Current() { return gCurrent; }

WebBackend::WebBackend() { gCurrent = this; }

WebBackend::~WebBackend() {
    if (wakeTimer_) emscripten_clear_timeout(wakeTimer_);
    auto& s = Engine::Get().services();
    if (s.renderer == &renderer_) s = Services{};
    Resources::ClearCache();
    Files::SetChangeListener({});
    if (gCurrent == this) gCurrent = nullptr;
}

void WebBackend::Start() {
    auto& s = Engine::Get().services();
    s.platform = &platform_;
    s.audio = &audio_;
    s.vibration = &vibration_;
    s.renderer = &renderer_;
    platform_.SetFrameRenderer([this] { Draw(); });
    platform_.SetQuitHandler([this] { Finish(script_ && script_->Failed() ? 1 : 0); });
    // Every write of the data folder goes on to the browser's storage at once (screenshots and the
    // page's script live outside it, in memory only, and cost no flush).
    Files::SetChangeListener([](const std::string& path) {
        const std::string& data = Files::PersistentDataPath();
        if (!data.empty() && path.starts_with(data) && (path.size() == data.size() || path[data.size()] == '/' || data.back() == '/'))
            pv_storage_changed();
    });
    Engine::Get().SetScreenSize(renderer_.OutputSize());
    Log::Info("Canvas of " + std::to_string(int(renderer_.OutputSize().x)) + "x" + std::to_string(int(renderer_.OutputSize().y)) + " pixels");
    startMs_ = emscripten_get_now();
    RequestFrame();
}

bool WebBackend::Busy() const {
    return needsFrame_ || !Engine::Get().IsIdle() || renderer_.PendingPictures() > 0 || (script_ && !script_->Done());
}

void WebBackend::RequestFrame() {
    needsFrame_ = true;
    if (frameRequested_ || finished_) return;
    frameRequested_ = true;
    emscripten_request_animation_frame(OnAnimationFrame, nullptr);
}

// Idle: no frames, only a timer for the game's next timed wait.
void WebBackend::ScheduleWake() {
    if (wakeTimer_) emscripten_clear_timeout(wakeTimer_);
    wakeTimer_ = 0;
    const double deadline = Engine::Get().NextDeadline();
    if (!(deadline < 1e300)) return;
    const double ms = std::clamp((deadline - Time::time()) * 1000.0, 0.0, 1e9);
    wakeTimer_ = emscripten_set_timeout(OnWakeTimer, ms, nullptr);
}

void WebBackend::Draw(bool mayHold) {
    renderer_.BeginFrame(kScreenBackgroundTop, kScreenBackgroundBottom);
    Engine::Get().Render(renderer_);
    // (The pictures are asked for as the screen is drawn: counted after it.)
    if (mayHold && framesDrawn_ == 0 && renderer_.PendingPictures() > 0 &&
        emscripten_get_now() - startMs_ < kFirstScreenWaitMs) {
        renderer_.DropFrame();
        return;
    }
    renderer_.EndFrame();
    ++framesDrawn_;
}

void WebBackend::Frame(double nowMs) {
    frameRequested_ = false;
    if (finished_) return;
    // Game time moves by the real time since the last frame; after an idle spell, by all of it, so
    // timed waits end when they should (a busy frame never jumps more than a quarter second).
    float dt = lastTickMs_ < 0 ? 1.f / 60.f : float((nowMs - lastTickMs_) / 1000.0);
    lastTickMs_ = nowMs;
    if (running_ && dt > kMaxBusyFrameTime) dt = kMaxBusyFrameTime;
    dt = std::max(dt, 1e-4f);
    needsFrame_ = false;
    if (script_ && !script_->Done()) script_->Step();
    Engine::Get().Tick(dt);
    Draw(true);
    TellBack();
    if (script_ && script_->Done()) {
        Finish(script_->Failed() ? 1 : 0);
        return;
    }
    running_ = Busy();
    if (running_) RequestFrame();
    else ScheduleWake();
}

void WebBackend::Finish(int exitCode) {
    if (finished_) return;
    finished_ = true;
    Log::Info("The game has ended (" + std::to_string(exitCode) + ")");
    Engine::Get().Quit();
    pv_finished(exitCode);
}

void WebBackend::Pointer(PointerPhase phase, int pointer, Vector2 at) {
    Engine& engine = Engine::Get();
    switch (phase) {
    case PointerPhase::Down: engine.PointerDown(at, pointer); break;
    case PointerPhase::Move: engine.PointerMove(at, pointer); break;
    case PointerPhase::Up:
    case PointerPhase::Cancel: engine.PointerUp(at, pointer); break;
    }
    RequestFrame();
}

void WebBackend::Wheel(Vector2 at, Vector2 delta) {
    Engine::Get().Scroll(at, delta);
    RequestFrame();
}

void WebBackend::Key(const std::string& key, bool repeat) {
    const bool repeats = key == "backspace" || key == "delete" || key == "left" || key == "right";
    if (key.empty() || (repeat && !repeats)) return;
    Engine::Get().KeyDown(key);
    RequestFrame();
}

void WebBackend::Text(const std::string& utf8) {
    Engine::Get().TextInput(utf8);
    RequestFrame();
}

void WebBackend::Pasted(std::string utf8) {
    Engine::Get().Paste(std::move(utf8));
    RequestFrame();
}

// The browser's back gesture or button is the phone's back key: where the screen's own Back goes.
void WebBackend::Back() {
    Engine::Get().KeyDown(KeyboardFocus::kBack);
    RequestFrame();
}

// The page keeps history entries of its own while the screen has a Back, and lets the browser
// leave once it has none.
void WebBackend::TellBack() {
    const int hasBack = KeyboardFocus::BackTarget() ? 1 : 0;
    if (hasBack == toldBack_) return;
    toldBack_ = hasBack;
    pv_back_target(hasBack);
}

void WebBackend::Hidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    Engine::Get().SetApplicationPaused(hidden);
    if (hidden) pv_storage_changed(); // a tab put away may be closed without another word
    else renderer_.RepaintAll();
    RequestFrame();
}

// Said once while the failures last, as the game says a save it could not write.
void WebBackend::StorageResult(bool stored) {
    if (stored) {
        if (storageFailing_) Log::Info("The browser keeps the saved data again");
        storageFailing_ = false;
        return;
    }
    if (storageFailing_) return;
    storageFailing_ = true;
    Log::Error("The browser did not keep the saved data (its storage is full or not allowed here)");
    Toast::Show(LocalTexts::Get("save_failed", "Progress can't be saved"));
    RequestFrame();
}

void WebBackend::Resized() {
    Engine::Get().SetScreenSize(renderer_.OutputSize());
    renderer_.RepaintAll();
    RequestFrame();
}

} // namespace pictavo

// ---- the page's entry points (called from pictavo.html) --------------------------------------------

using pictavo::WebBackend;

namespace {
bool Related(const pictavo::GameObject* a, const pictavo::GameObject* b) {
    for (const pictavo::GameObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const pictavo::GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

nlohmann::json DescribeObject(const pictavo::GameObject& object, int depth) {
    const pictavo::Rect r = pictavo::ScriptPlayer::ScreenRect(object);
    const auto* label = object.GetComponent<pictavo::Text>();
    if (!label) label = object.GetComponentInChildren<pictavo::Text>(true);
    nlohmann::json j = {{"name", object.name}, {"active", object.activeInHierarchy()}, {"rect", {r.x, r.y, r.width, r.height}}};
    if (label) j["text"] = label->text;
    if (depth > 0) {
        j["children"] = nlohmann::json::array();
        for (size_t i = 0; i < object.childCount(); ++i) j["children"].push_back(DescribeObject(*object.GetChild(i), depth - 1));
    }
    return j;
}
} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void pictavo_wake() {
    if (auto* b = WebBackend::Current()) b->Wake();
}
EMSCRIPTEN_KEEPALIVE void pictavo_pointer(int phase, int pointer, float x, float y) {
    if (auto* b = WebBackend::Current()) b->Pointer(WebBackend::PointerPhase(std::clamp(phase, 0, 3)), pointer, {x, y});
}
EMSCRIPTEN_KEEPALIVE void pictavo_wheel(float x, float y, float dx, float dy) {
    if (auto* b = WebBackend::Current()) b->Wheel({x, y}, {dx, dy});
}
EMSCRIPTEN_KEEPALIVE void pictavo_key(const char* key, int repeat) {
    if (auto* b = WebBackend::Current()) b->Key(key ? key : "", repeat != 0);
}
EMSCRIPTEN_KEEPALIVE void pictavo_text(const char* utf8) {
    if (auto* b = WebBackend::Current(); b && utf8) b->Text(utf8);
}
EMSCRIPTEN_KEEPALIVE void pictavo_paste(const char* utf8) {
    if (auto* b = WebBackend::Current(); b && utf8) b->Pasted(utf8);
}
EMSCRIPTEN_KEEPALIVE void pictavo_back() {
    if (auto* b = WebBackend::Current()) b->Back();
}
EMSCRIPTEN_KEEPALIVE void pictavo_hidden(int hidden) {
    if (auto* b = WebBackend::Current()) b->Hidden(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void pictavo_storage_result(int stored) {
    if (auto* b = WebBackend::Current()) b->StorageResult(stored != 0);
}
EMSCRIPTEN_KEEPALIVE void pictavo_resized() {
    if (auto* b = WebBackend::Current()) b->Resized();
}
// For the page's tests: where an object is on the canvas (x, y, width, height in canvas pixels) and
// what a label says. 0 when there is no such active object.
EMSCRIPTEN_KEEPALIVE int pictavo_object_rect(const char* path, float* out) {
    std::string error;
    pictavo::GameObject* o = path ? pictavo::ScriptPlayer::Find(path, error) : nullptr;
    if (!o || !o->activeInHierarchy()) return 0;
    const pictavo::Rect r = pictavo::ScriptPlayer::ScreenRect(*o);
    out[0] = r.x, out[1] = r.y, out[2] = r.width, out[3] = r.height;
    return 1;
}
// For the page's tests: an object and its children to `depth` levels as JSON (name, active, rect in
// canvas pixels, the text of its label), so a test can tell which of a row of like-named tiles shows
// which letter. Null when there is no such object; the caller frees the text.
EMSCRIPTEN_KEEPALIVE char* pictavo_object_info(const char* path, int depth) {
    std::string error;
    pictavo::GameObject* o = path ? pictavo::ScriptPlayer::Find(path, error) : nullptr;
    if (!o) return nullptr;
    nlohmann::json info = DescribeObject(*o, std::clamp(depth, 0, 4));
    info["path"] = o->Path();
    // What a finger at its centre would press: the object itself (or a part of it), or what covers it.
    const pictavo::Rect r = pictavo::ScriptPlayer::ScreenRect(*o);
    const pictavo::GameObject* hit = pictavo::Engine::Get().Raycast({r.x + r.width / 2, r.y + r.height / 2});
    info["hit"] = hit ? hit->Path() : "";
    info["tappable"] = hit && Related(hit, o);
    const std::string text = info.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
EMSCRIPTEN_KEEPALIVE int pictavo_frames_drawn() {
    auto* b = WebBackend::Current();
    return b ? int(b->FramesDrawn()) : 0;
}
// For the page's tests: pictures asked for and not yet drawable (being fetched or decoded).
EMSCRIPTEN_KEEPALIVE int pictavo_pictures_pending() {
    auto* b = WebBackend::Current();
    return b ? b->PicturesPending() : 0;
}
}
