#pragma once
// What the player asked for on the command line, kept where the game can read it (for example the
// category to open). The executable fills it in once at start-up.
#include "engine/Math.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pictavo {

struct FontFiles {
    std::string regular; // empty: the bundled file in the assets folder
    std::string bold;
    std::string emoji;
};

struct AppOptions {
    std::string script;         // run the scripted player on this file
    std::string screenshotDir;  // where scripted screenshots go ($PICTAVO_SCREENSHOT_DIR by default)
    std::string dataDir;        // persistent data folder; empty: the platform's default
    std::string assetsDir;      // empty: the build-time assets folder
    std::string scene;          // open this scene instead of the first one
    std::string category;       // open this category (read by the game)
    bool safeArea = false;      // emulate a notched phone
    std::optional<Vector2> size; // window (or off-screen surface) size
    std::chrono::seconds clockOffset{0};
    bool offscreen = false;     // software renderer into a surface, no window
    bool headless = false;      // no SDL at all: the headless backend
    bool notifications = false; // list the pending reminders and exit
    std::string contentTool;    // run this authoring command (the game's ContentTool) and exit
    std::string exportProgress; // write the data folder's progress code to this file and exit
    std::string importProgress; // put the progress code in this file in place and exit
    bool adsFail = false;       // every ad load fails (the not-ready path of the desktop ads)
    bool dataHeldElsewhere = false; // another running game writes the data folder (a second tab)
    bool phoneReducesMotion = false; // the phone asks for reduced motion (the page passes it)
    int phoneTextPercent = 0;        // the phone's text size, in percent (the page passes it); 0: unknown
    bool storageMayExpire = false;   // the browser clears the data after days without a visit (Safari in a tab)
    bool exitAfterFirstFrame = false; // report the first frame presented with text on it (stderr), then quit
    FontFiles fonts;
    bool help = false;

    // The text printed by --help and after a bad flag.
    static std::string Usage();
};

struct ParsedOptions {
    AppOptions options;
    std::string error; // empty when the command line was understood
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. `environmentScreenshotDir` is $PICTAVO_SCREENSHOT_DIR.
ParsedOptions ParseAppOptions(const std::vector<std::string>& args, const std::string& environmentScreenshotDir = {});

// "3600", "-90", "1d", "25h", "30m", "1.5d", "45s"; nothing for anything else.
std::optional<std::chrono::seconds> ParseDuration(const std::string& text);
// "450x800"; nothing unless both sides are whole numbers from 1 to 16384.
std::optional<Vector2> ParseSize(const std::string& text);

// Points the engine's folders at the options: assets (--assets or the build's folder), streaming
// assets and resources inside it, persistent data (--data-dir or `defaultDataDir`, created). The
// data folder's lock is taken (DataFolderLock): the game that holds it removes the temporary files
// of a write cut off in an earlier run; a game that finds it held elsewhere writes nothing there.
// False, with `error` set, when the data folder cannot be made.
bool SetUpFolders(const AppOptions& options, const std::string& defaultDataDir, std::string* error);

// The desktop's folder for the player's data of the game, given $XDG_DATA_HOME and $HOME (null when
// unset): "$XDG_DATA_HOME/Pictavo/Pictavo", or "$HOME/.local/share/Pictavo/Pictavo" when XDG_DATA_HOME
// is unset, empty or relative (the XDG rules ask to ignore such a value). Empty, with `error` set (a
// message naming --data-dir), when HOME is then needed but unset, empty or not absolute: the game
// would otherwise make its folder under "/" or the working folder. Chosen here rather than by SDL,
// which takes XDG_DATA_HOME as it is.
std::string UserDataFolder(const char* xdgDataHome, const char* home, std::string* error);

const AppOptions& GetAppOptions();
void SetAppOptions(AppOptions options);

// `--notifications` runs this and exits with its result. The game installs it with its notification
// store; until then the executable reports that listing reminders is not available.
using NotificationLister = std::function<int()>;
void SetNotificationLister(NotificationLister lister);
const NotificationLister& GetNotificationLister();

} // namespace pictavo
