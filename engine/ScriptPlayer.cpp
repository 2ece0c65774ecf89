/*
 * Plays a parsed script against the running engine, spreading commands over frames where they need
 * it. After a load, Step() has to be called again and again: Start() performs a command and notes
 * the frame, time and log position in activity_, and Continue() compares against those notes until
 * the command is over. Objects are looked up through Find(), which also words the error for a
 * missing or ambiguous name. Every failure goes through Fail(), which sets done_ and so ends the
 * run at the first failing command.
 */
#include "engine/ScriptPlayer.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ScriptParser.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <functional>
#include <sstream>

namespace pictavo {
namespace {
// Flips y as well as scaling: on a canvas 1000 high at scale 2, y 900 becomes pixel row 200.
Vector2 CanvasToPixels(Vector2 canvas) {
    const Engine& e = Engine::Get();
    return {canvas.x * e.CanvasScale(), (e.CanvasSize().y - canvas.y) * e.CanvasScale()};
}

// True for the same object or when either one is an ancestor of the other; siblings are not
// related.
bool Related(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// Visits parents before their children and leaves out the starting object. A destroyed child is
// skipped with its whole subtree.
void VisitAll(GameObject* o, const std::function<void(GameObject*)>& fn) {
    for (size_t i = 0; i < o->childCount(); ++i) {
        GameObject* child = o->GetChild(i);
        if (child->IsDestroyed()) continue;
        fn(child);
        VisitAll(child, fn);
    }
}

// Stream output gives "2.5" where std::to_string would give "2.500000".
std::string Seconds(float s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

std::string Describe(const std::vector<GameObject*>& objects) {
    std::string out;
    for (size_t i = 0; i < objects.size() && i < 4; ++i) out += (i ? ", " : "") + objects[i]->Path();
    return objects.size() > 4 ? out + ", ..." : out;
}
} // namespace

// ---- reading -------------------------------------------------------------------------------------

bool ScriptPlayer::LoadFile(const std::string& path) {
    // Set before reading, because Fail() puts the name into its message.
    name_ = path;
    const auto text = Files::ReadAll(path);
    if (!text) {
        Fail(0, "cannot read the script file");
        return false;
    }
    return Parse(*text);
}

bool ScriptPlayer::LoadText(std::string_view script, std::string name) {
    name_ = std::move(name);
    return Parse(script);
}

bool ScriptPlayer::Parse(std::string_view script) {
    commands_.clear();
    failures_.clear();
    next_ = 0;
    line_ = 0;
    waiting_ = done_ = quit_ = false;
    ScriptParser::Result parsed = ScriptParser::Parse(script);
    // Each broken line is reported, not just the first, so a script can be corrected in one go.
    for (const ScriptParser::Error& e : parsed.errors) Fail(e.line, e.reason);
    commands_ = std::move(parsed.commands);
    done_ = !parsed.errors.empty(); // a broken script does not run at all
    return parsed.errors.empty();
}

// ---- running -------------------------------------------------------------------------------------

void ScriptPlayer::Fail(int line, const std::string& reason) {
    const std::string message = name_ + ":" + std::to_string(line) + ": " + reason;
    failures_.push_back(message);
    Log::Error("Script failed at " + message);
    done_ = true;
}

void ScriptPlayer::Finish() {
    done_ = true;
    Log::Info("Script " + name_ + " finished");
}

// Runs as many commands as can end now, so a row of checks takes a single call. When Start()
// returns false the loop comes round and asks Continue() at once, which lets "frames 0" end in the
// same call; otherwise Step() returns and the next call resumes with the same command.
void ScriptPlayer::Step() {
    while (!done_) {
        if (next_ >= commands_.size()) {
            Finish();
            return;
        }
        const Command& c = commands_[next_];
        if (waiting_) {
            if (!Continue(c)) return;
            waiting_ = false;
        } else if (!Start(c)) {
            waiting_ = !done_;
            continue;
        }
        // After a failure or a quit, next_ stays on that command.
        if (!done_) ++next_;
    }
}

// Returns true when the command is over, even if it failed (done_ tells the two apart), and false
// when Continue() must finish it.
bool ScriptPlayer::Start(const Command& c) {
    line_ = c.line;
    Log::Debug(name_ + ":" + std::to_string(c.line) + " " + c.verb);
    activity_ = {};
    activity_.frame = Time::frameCount();
    activity_.time = Time::time();
    // Taken after the debug line above, so the player's own trace of a "wait_until log" command
    // lies before the mark.
    activity_.logMark = Log::Written();
    if (c.verb == "tap" || c.verb == "tapxy" || c.verb == "drag") return StartPointer(c);
    if (c.verb == "key" || c.verb == "type") {
        if (c.verb == "key") Engine::Get().KeyDown(c.args[0]);
        else Engine::Get().TextInput(c.args[0]);
        // Holds the next command back until a later frame.
        activity_.frame += 1;
        return false;
    }
    if (c.verb == "wait") {
        activity_.time += *ScriptParser::Number(c.args[0]);
        return false;
    }
    if (c.verb == "frames") {
        // Rounds to the nearest whole frame, halves upwards: 2.5 waits 3 frames.
        activity_.frame += int64_t(std::lround(*ScriptParser::Number(c.args[0])));
        return false;
    }
    if (c.verb.starts_with("expect ")) Expect(c);
    else if (c.verb == "screenshot") Screenshot(c);
    else if (c.verb.starts_with("wait_until ")) return WaitUntil(c);
    else if (c.verb == "quit") {
        quit_ = true;
        if (AppPlatform* platform = Engine::Get().services().platform) platform->Quit();
        Finish();
    }
    return true;
}

bool ScriptPlayer::Continue(const Command& c) {
    if (c.verb == "tap" || c.verb == "tapxy") return ContinueTap();
    if (c.verb == "drag") return ContinueDrag();
    if (c.verb == "wait") return Time::time() + 1e-6 >= activity_.time;
    if (c.verb.starts_with("wait_until ")) return WaitUntil(c);
    return Time::frameCount() >= activity_.frame; // key, type, frames
}

// ---- pointer -------------------------------------------------------------------------------------

bool ScriptPlayer::StartPointer(const Command& c) {
    Vector2 canvas;
    if (c.verb == "tapxy") {
        canvas = {*ScriptParser::Number(c.args[0]), *ScriptParser::Number(c.args[1])};
    } else {
        GameObject* target = ResolveActive(c, c.args[0]);
        if (!target) return true;
        const Rect r = target->transform().VisualRect();
        if (r.width <= 0 || r.height <= 0) {
            Fail(c.line, "'" + c.args[0] + "' has no area to tap");
            return true;
        }
        canvas = r.center();
        GameObject* hit = Engine::Get().Raycast(CanvasToPixels(canvas));
        // A covered target only gives a warning and the press still goes out. Hitting a child,
        // such as a label inside a button, or a parent does not count as covered.
        if (hit && !Related(hit, target))
            Log::Warning(name_ + ":" + std::to_string(c.line) + ": '" + target->Path() + "' is covered by '" + hit->Path() + "'");
    }
    activity_.from = CanvasToPixels(canvas);
    if (c.verb == "drag") {
        const float scale = Engine::Get().CanvasScale();
        // Canvas y points up and pixel y down, hence the minus: at scale 2 a drag by (10, 20)
        // becomes (20, -40) pixels.
        activity_.delta = {*ScriptParser::Number(c.args[1]) * scale, -*ScriptParser::Number(c.args[2]) * scale};
        activity_.seconds = std::max(0.f, ScriptParser::NumberOr(c.args, 3, options_.dragSeconds));
    }
    Engine::Get().PointerDown(activity_.from);
    return false;
}

// With a step in each frame, a press in frame 10 is released in frame 11 and the command ends in
// frame 12.
bool ScriptPlayer::ContinueTap() {
    if (Time::frameCount() <= activity_.frame) return false; // each step of a tap gets its own frame
    activity_.frame = Time::frameCount();
    if (activity_.phase++ == 0) {
        Engine::Get().PointerUp(activity_.from);
        return false;
    }
    return true;
}

bool ScriptPlayer::ContinueDrag() {
    if (Time::frameCount() <= activity_.frame) return false;
    activity_.frame = Time::frameCount();
    switch (activity_.phase) {
    case 0: // the press is in: the moves run on game time from here
        // Restarting the clock here keeps the frame spent on the press out of the drag time. The
        // fall through sends the first move in this same frame.
        activity_.time = Time::time();
        activity_.phase = 1;
        [[fallthrough]];
    case 1: {
        const double elapsed = Time::time() - activity_.time;
        // For a drag of 0.4 s, 0.1 s elapsed gives a quarter of the way. Zero seconds goes
        // straight to the end without dividing.
        const float t = activity_.seconds > 0 ? float(std::min(1.0, elapsed / activity_.seconds)) : 1.f;
        Engine::Get().PointerMove(activity_.from + activity_.delta * t);
        // The release waits for the next frame, so the final position is seen as a move first.
        if (t >= 1) activity_.phase = 2;
        return false;
    }
    case 2:
        Engine::Get().PointerUp(activity_.from + activity_.delta);
        activity_.phase = 3;
        return false;
    default: return true;
    }
}

// ---- checks --------------------------------------------------------------------------------------

GameObject* ScriptPlayer::Find(const std::string& wanted, std::string& error) {
    Engine& engine = Engine::Get();
    GameObject* roots[] = {engine.SceneRoot(), engine.PersistentRoot()};
    std::vector<GameObject*> exact;
    for (GameObject* root : roots)
        if (GameObject* o = wanted.empty() ? nullptr : root->Find(wanted)) exact.push_back(o);
    // A direct hit from a root wins over the wider search below. An active one is preferred, with
    // the scene's root before the persistent one.
    for (GameObject* o : exact)
        if (o->activeInHierarchy()) return o;
    if (!exact.empty()) return exact.front();

    const bool isPath = wanted.find('/') != std::string::npos;
    std::vector<GameObject*> active, inactive;
    for (GameObject* root : roots)
        VisitAll(root, [&](GameObject* o) {
            const std::string path = o->Path();
            // The added slash makes a partial path match whole names: "Panel/Close" fits
            // "Menu/Panel/Close" but not "Menu/SidePanel/Close".
            const bool match = isPath ? path.size() > wanted.size() && path.ends_with("/" + wanted) : o->name == wanted;
            if (match) (o->activeInHierarchy() ? active : inactive).push_back(o);
        });
    // Inactive objects count only when no active one matches: one active and three inactive give
    // the active one, while two active are ambiguous.
    const auto& pool = active.empty() ? inactive : active;
    if (pool.size() == 1) return pool.front();
    error = pool.empty() ? "no object '" + wanted + "'" : "'" + wanted + "' matches " + std::to_string(pool.size()) + " objects: " + Describe(pool);
    return nullptr;
}

Rect ScriptPlayer::ScreenRect(const GameObject& object) {
    const Rect r = object.transform().VisualRect();
    // The top edge in canvas units is y plus height, and it becomes the pixel rectangle's y.
    const Vector2 topLeft = CanvasToPixels({r.x, r.y + r.height});
    const float scale = Engine::Get().CanvasScale();
    return {topLeft.x, topLeft.y, r.width * scale, r.height * scale};
}

// Null means the failure is already recorded, so callers just return.
GameObject* ScriptPlayer::ResolveActive(const Command& c, const std::string& wanted) {
    std::string error;
    GameObject* o = Find(wanted, error);
    if (!o) Fail(c.line, error);
    else if (!o->activeInHierarchy()) Fail(c.line, ScriptParser::Quoted(o->Path()) + " is inactive");
    else return o;
    return nullptr;
}

void ScriptPlayer::Expect(const Command& c) {
    const std::string& what = c.args[0];
    if (c.verb == "expect scene") {
        if (Engine::ActiveSceneName() != what)
            Fail(c.line, "expected scene " + ScriptParser::Quoted(what) + ", the scene is " + ScriptParser::Quoted(Engine::ActiveSceneName()));
    } else if (c.verb == "expect log") {
        // Asks without a mark, so lines from before this command count too, unlike "wait_until
        // log".
        if (!Log::Contains(what)) Fail(c.line, "no log line contains \"" + what + "\"");
    } else if (c.verb == "expect text") {
        ExpectText(c);
    } else {
        ExpectActivity(c);
    }
}

void ScriptPlayer::ExpectText(const Command& c) {
    GameObject* o = ResolveActive(c, c.args[0]);
    if (!o) return;
    // The object's own Text comes first, then one below it, so a button can be named to check its
    // label.
    const Text* label = o->GetComponent<Text>() ? o->GetComponent<Text>() : o->GetComponentInChildren<Text>();
    if (!label) Fail(c.line, ScriptParser::Quoted(o->Path()) + " has no Text");
    else if (label->text != c.args[1])
        Fail(c.line, "expected text \"" + c.args[1] + "\" on " + ScriptParser::Quoted(o->Path()) + ", found \"" + label->text + "\"");
}

void ScriptPlayer::ExpectActivity(const Command& c) {
    std::string error;
    GameObject* o = Find(c.args[0], error);
    const bool wantActive = c.verb == "expect active";
    if (c.verb == "expect absent") {
        // What only exists while shown (a dialog made on demand): gone or hidden both pass.
        if (o && o->activeInHierarchy()) Fail(c.line, "expected no active " + ScriptParser::Quoted(c.args[0]) + ", found " + ScriptParser::Quoted(o->Path()));
        return;
    }
    // Unlike "expect absent", "expect inactive" needs the object to exist.
    if (!o) Fail(c.line, error);
    else if (o->activeInHierarchy() != wantActive)
        Fail(c.line, "expected " + ScriptParser::Quoted(o->Path()) + " to be " + (wantActive ? "active" : "inactive"));
}

void ScriptPlayer::Screenshot(const Command& c) {
    if (options_.screenshotDir.empty()) {
        // A run without a screenshot folder goes on; this is not a failure.
        Log::Info(name_ + ":" + std::to_string(c.line) + ": screenshot '" + c.args[0] + "' skipped: no screenshot folder");
        return;
    }
    AppPlatform* platform = Engine::Get().services().platform;
    if (!platform) {
        Fail(c.line, "no platform to capture the screen");
        return;
    }
    Files::MakeDirectories(options_.screenshotDir);
    const std::string path = Files::Combine(options_.screenshotDir, c.args[0] + ".png");
    if (!platform->CaptureScreenshot(path)) Fail(c.line, "could not write the screenshot " + path);
}

bool ScriptPlayer::WaitUntil(const Command& c) {
    bool holds;
    if (c.verb == "wait_until scene") {
        holds = Engine::ActiveSceneName() == c.args[0];
    } else if (c.verb == "wait_until log") {
        holds = Log::ContainsSince(activity_.logMark, c.args[0]);
    } else {
        std::string ignored;
        GameObject* o = Find(c.args[0], ignored);
        holds = o && o->activeInHierarchy();
    }
    if (holds) return true;
    const float timeout = ScriptParser::NumberOr(c.args, 1, options_.defaultTimeout);
    // The condition is tested before the time, so one that comes true late still passes. Time
    // counts from Start(), and a timeout returns true because the command is over.
    if (Time::time() - activity_.time > timeout) {
        // 11 is the length of "wait_until ", which leaves just the kind, such as "scene".
        Fail(c.line, "timed out after " + Seconds(timeout) + " s waiting for " + c.verb.substr(11) + " '" + c.args[0] + "'");
        return true;
    }
    return false;
}

} // namespace pictavo
