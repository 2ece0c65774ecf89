#pragma once
// Plays a recorded session against the running game: one command per line, "#" starts a comment,
// quoted arguments may hold spaces (\" and \\ inside quotes). The loop that owns the engine calls
// Step() once between frames; the player runs every command that is due and holds at the first that
// has to wait, judged on game time and frame count, so a real-time window and a headless test that
// steps a fixed frame time both drive it the same way.
//
//   tap PATH_OR_NAME          press and release at the centre of the object (a frame each)
//   tapxy X Y                 the same at a canvas point (units, origin bottom-left, y up)
//   drag PATH DX DY [SECONDS] press on the object, move by DX, DY canvas units, release (0.25 s)
//   key NAME / type TEXT      a key press ("escape", "backspace", "a"...) / typed text
//   wait SECONDS / frames N   let game time or frames pass
//   expect scene NAME         expect text PATH "TEXT"   expect active PATH   expect inactive PATH
//   expect absent PATH        nothing active matches PATH (it may not exist at all)
//   expect log "FRAGMENT"     a line containing FRAGMENT was logged
//   screenshot NAME           the platform writes DIR/NAME.png (skipped without a directory)
//   wait_until scene NAME [TIMEOUT]   wait_until active PATH [TIMEOUT]   (10 s by default)
//   wait_until log "FRAGMENT" [TIMEOUT]   a line containing FRAGMENT is logged after the wait began
//   quit                      ends the script and asks the platform to quit
//
// Objects are found by "/"-path from the scene root or the survive-scene-loads root, by the tail of
// their path ("Board/Tile3"), or by a unique name anywhere. A failure records the line and reason,
// is logged, and ends the script; a script with a syntax error does not run at all.
#include "engine/Math.h"
#include "engine/ScriptParser.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pictavo {

class GameObject;

class ScriptPlayer {
public:
    struct Options {
        std::string screenshotDir;
        float defaultTimeout = 10;  // game seconds, for wait_until
        float dragSeconds = 0.25f;
    };

    ScriptPlayer() = default;
    explicit ScriptPlayer(Options options) : options_(std::move(options)) {}

    bool LoadFile(const std::string& path);
    bool LoadText(std::string_view script, std::string name = "script");

    void Step();
    bool Done() const { return done_; }
    bool Failed() const { return !failures_.empty(); }
    bool QuitRequested() const { return quit_; }
    const std::vector<std::string>& Failures() const { return failures_; }
    // The line of the command running now, or of the last one run (0 before the first).
    int CurrentLine() const { return line_; }

    // The object a script names (see above), or nothing with `error` saying why.
    static GameObject* Find(const std::string& wanted, std::string& error);
    // Where it is on the screen, in output pixels (y down).
    static Rect ScreenRect(const GameObject& object);

private:
    using Command = ScriptCommand; // read by ScriptParser
    // A command that spans frames: called each Step until it reports it is finished.
    struct Activity {
        int phase = 0;
        int64_t frame = 0;
        double time = 0;
        Vector2 from, delta;
        float seconds = 0;
        uint64_t logMark = 0; // Log::Written() when the command started
    };

    bool Parse(std::string_view script);
    void Fail(int line, const std::string& reason);
    void Finish();

    bool Start(const Command& c);    // false when the command waits for later frames
    bool Continue(const Command& c); // true when a waiting command is finished
    bool StartPointer(const Command& c);
    bool ContinueTap();
    bool ContinueDrag();
    void Expect(const Command& c);
    void ExpectText(const Command& c);
    void ExpectActivity(const Command& c);
    void Screenshot(const Command& c);
    bool WaitUntil(const Command& c);

    GameObject* ResolveActive(const Command& c, const std::string& wanted);

    Options options_;
    std::string name_ = "script";
    std::vector<Command> commands_;
    size_t next_ = 0;
    int line_ = 0;
    bool waiting_ = false;
    Activity activity_;
    bool done_ = false;
    bool quit_ = false;
    std::vector<std::string> failures_;
};

} // namespace pictavo
