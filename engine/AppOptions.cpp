/*
 * Turns command-line arguments into an AppOptions value, then points the engine's folders at what
 * it says. ParseAppOptions only fills and returns a result: it touches no folder and does not
 * store the options, so the caller passes them on to SetAppOptions and SetUpFolders. SetUpFolders
 * works from its argument rather than the stored copy, and settles who may write the data folder
 * before the preferences are reloaded. Values are checked strictly by the small parsers here, and
 * one bad argument ends the parse with a message. The stored options and the notification lister
 * are process-wide.
 */
#include "engine/AppOptions.h"

#include "engine/DataFolderLock.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace pictavo {
namespace {
// Neither global is guarded by a mutex, so both need to be set before another thread reads them.
AppOptions gOptions;
NotificationLister gLister;

// One game at a time writes a data folder: the first to start holds its lock while it runs, a later
// one plays without writing it. Only the holder clears the folder of leftover temporary files: while
// it holds the lock no other game writes there, so each one is a write cut off in an earlier run.
// Where the folder cannot be locked at all, the game writes but removes nothing (a leftover costs a
// few kilobytes; removing another game's temporary file would cost that game its save).
void TakeDataFolder(const AppOptions& o, const std::string& data) {
    // Static, so the lock outlives this call: it is held until the next call or the end of the
    // process. As a local it would be released on return, while the game still runs.
    static std::optional<DataFolderLock> lock;
    lock.reset(); // a folder set up again (a test) is not held against this very game
    if (!o.dataHeldElsewhere) lock.emplace(data);
    // The order of the test matters: with dataHeldElsewhere the optional was left empty, and the
    // short circuit keeps it from being dereferenced.
    const bool elsewhere = o.dataHeldElsewhere || lock->state() == DataFolderLock::State::TakenElsewhere;
    // Set on every call, to false as well as true, so a second set-up does not inherit the answer
    // for the previous folder.
    Files::SetPersistentDataHeldElsewhere(elsewhere);
    if (elsewhere)
        Log::Warning("The game is already running on the data folder " + data +
                     " (another window or tab): this one plays without saving");
    else if (lock->state() == DataFolderLock::State::Held)
        Files::RemoveLeftoverTemporaries(data);
}

// Accepts one to six decimal digits and nothing else: no sign, space or unit. The length limit
// keeps the result at 999999 or less, so strtol cannot overflow. `out` is left alone on failure,
// and zero passes, so callers check their own range.
bool ParseWhole(const std::string& text, long& out) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::strtol(text.c_str(), nullptr, 10);
    return true;
}
} // namespace

// Written by hand, apart from the tables in ParseAppOptions: an option added there must be added
// here too.
std::string AppOptions::Usage() {
    return "usage: pictavo [options]\n"
           "  --script FILE          play a recorded script (the scripted player)\n"
           "  --screenshot-dir DIR   where scripted screenshots go (default $PICTAVO_SCREENSHOT_DIR)\n"
           "  --data-dir DIR         saves and preferences (default: the user's data folder)\n"
           "  --assets DIR           the game's content folder (default: the build's assets folder)\n"
           "  --scene NAME           open this scene instead of the first one\n"
           "  --category NAME        open this category\n"
           "  --safe-area            emulate a notched phone (insets at top and bottom)\n"
           "  --size WxH             window size, e.g. 450x800\n"
           "  --clock-offset TIME    move the wall clock: seconds, or e.g. 1d, 25h, 30m, -2d\n"
           "  --offscreen            render with the software renderer into a surface, no window\n"
           "  --headless             no SDL at all: run on the test backend and print what loaded\n"
           "  --notifications        list the pending reminders and exit\n"
           "  --export-progress FILE write the progress of the data folder as a progress code to FILE and exit\n"
           "  --import-progress FILE replace the data folder's progress with the code in FILE (the old one\n"
           "                         kept aside) and exit; a code that cannot be read changes nothing (exit 1)\n"
           "  --content-tool NAME    run an authoring command and exit (languages: the language files\n"
           "                         and the languages the game would offer)\n"
           "  --ads-fail             every ad load fails, to see what the game does without ads\n"
           "  --data-held-elsewhere  another running game writes the data folder: play without saving\n"
           "                         (the page passes it to a second tab; a window finds it out itself)\n"
           "  --phone-reduced-motion the phone's settings ask for reduced motion: a first start turns the\n"
           "                         game's on (the page passes it when the browser says so)\n"
           "  --phone-text-size PERCENT  the phone's text size (50 to 400): the game's text size follows\n"
           "                         it until the player chooses one (the page passes it)\n"
           "  --storage-may-expire   the browser clears the data after a week without a visit (Safari not\n"
           "                         on the home screen): the game tells the player once how to keep it\n"
           "  --exit-after-first-frame  print when the first frame with text was presented (CLOCK_MONOTONIC\n"
           "                         nanoseconds, on stderr) and quit: start-up measurements\n"
           "  --font-regular FILE    UI font (default assets/fonts/NotoSans-Regular.ttf)\n"
           "  --font-bold FILE       bold UI font (default assets/fonts/NotoSans-Bold.ttf)\n"
           "  --font-emoji FILE      colour emoji font (default assets/fonts/PictavoEmoji.ttf)\n"
           "  --system-fonts         use the system's Noto fonts (development only)\n"
           "  --help                 this text\n";
}

// Splits off at most one unit letter, checks the rest by hand and multiplies. "1.5d" becomes "1.5"
// times 86400, which is 129600 seconds; "-2d" gives -172800. Without a letter the number is in
// seconds. Units are lower case: in "1D" the D stays in the number and is refused.
std::optional<std::chrono::seconds> ParseDuration(const std::string& text) {
    if (text.empty()) return std::nullopt;
    double unit = 1;
    std::string number = text;
    switch (text.back()) {
    case 's': unit = 1; number.pop_back(); break;
    case 'm': unit = 60; number.pop_back(); break;
    case 'h': unit = 3600; number.pop_back(); break;
    case 'd': unit = 86400; number.pop_back(); break;
    default: break;
    }
    if (number.empty() || number == "-" || number == "+") return std::nullopt;
    size_t i = (number[0] == '-' || number[0] == '+') ? 1 : 0;
    bool digits = false, dot = false;
    // Checked by hand because strtod alone takes more than is wanted here: leading spaces, "inf",
    // "nan", hexadecimal and exponents. It would also stop quietly at trailing text.
    for (; i < number.size(); ++i) {
        if (number[i] >= '0' && number[i] <= '9') digits = true;
        else if (number[i] == '.' && !dot) dot = true;
        else return std::nullopt;
    }
    // Catches a lone "." or "-.", which pass the loop without holding a number.
    if (!digits) return std::nullopt;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would refuse a good number.
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr) * unit;
    // Up to about a hundred years either way.
    if (errno != 0 || !std::isfinite(value) || std::fabs(value) > 100.0 * 366 * 86400) return std::nullopt;
    // Rounds to the nearest second, halves away from zero: "0.5" gives 1 and "-0.5" gives -1. The
    // limit above, 36600 days, keeps the value well inside the range of llround.
    return std::chrono::seconds(std::llround(value));
}

// Splits at the first x, in either case. A second one, as in "450x800x2", ends up in the height
// and is refused there, as is a missing side.
std::optional<Vector2> ParseSize(const std::string& text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    long w = 0, h = 0;
    if (!ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h)) return std::nullopt;
    // Still needed after ParseWhole, which lets through 0 and numbers up to 999999.
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return std::nullopt;
    return Vector2{float(w), float(h)};
}

// Goes through the arguments once, left to right, so a repeated option keeps its last value. The
// first mistake returns at once with `error` set and the options filled only as far as they were
// read; check ok() before using them. --help does not stop the parse, so a bad argument after it
// is still an error.
ParsedOptions ParseAppOptions(const std::vector<std::string>& args, const std::string& environmentScreenshotDir) {
    ParsedOptions result;
    AppOptions& o = result.options;
    // Set before the loop so that --screenshot-dir overrides the environment.
    o.screenshotDir = environmentScreenshotDir;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Flags that take a value: "--flag VALUE" or "--flag=VALUE".
        std::string name = flag, value;
        bool inlineValue = false;
        // Only arguments starting with "--" are split, and at the first "=": "--script=a=b" gives
        // the value "a=b".
        if (const size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = flag.substr(0, eq);
            value = flag.substr(eq + 1);
            inlineValue = true;
        }
        // Advances the loop's own index when the value is the next argument, so that argument is
        // not read again as an option. It is taken whatever it starts with, which lets
        // "--clock-offset -2d" work. Call it at most once per option, or it would swallow a
        // further argument. An empty value counts as missing in both forms.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return !value.empty();
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return !value.empty();
        };
        auto needs = [&](std::string* into) -> bool {
            if (!takeValue()) return false;
            *into = value;
            return true;
        };
        // The targets point into `result`, which outlives the loop. A new option with a plain text
        // value needs only a row here; one whose value must be checked gets a branch further down.
        const std::vector<std::pair<std::string, std::string*>> stringFlags = {
            {"--script", &o.script},           {"--screenshot-dir", &o.screenshotDir}, {"--data-dir", &o.dataDir},
            {"--assets", &o.assetsDir},        {"--scene", &o.scene},                  {"--category", &o.category},
            {"--font-regular", &o.fonts.regular}, {"--font-bold", &o.fonts.bold},     {"--font-emoji", &o.fonts.emoji},
            {"--content-tool", &o.contentTool}, {"--export-progress", &o.exportProgress},
            {"--import-progress", &o.importProgress},
        };
        bool handled = false;
        for (const auto& [flagName, target] : stringFlags) {
            if (name != flagName) continue;
            if (!needs(target)) return fail(flagName + " needs a value");
            handled = true;
            break;
        }
        if (handled) continue;
        const std::vector<std::pair<std::string, bool*>> switches = {
            {"--safe-area", &o.safeArea}, {"--offscreen", &o.offscreen},         {"--headless", &o.headless},
            {"--notifications", &o.notifications}, {"--help", &o.help},         {"-h", &o.help},
            {"--ads-fail", &o.adsFail},            {"--exit-after-first-frame", &o.exitAfterFirstFrame},
            {"--data-held-elsewhere", &o.dataHeldElsewhere}, {"--phone-reduced-motion", &o.phoneReducesMotion},
            {"--storage-may-expire", &o.storageMayExpire},
        };
        for (const auto& [flagName, target] : switches) {
            if (name != flagName) continue;
            // Refused rather than ignored: "--headless=false" would otherwise turn the switch on.
            if (inlineValue) return fail(flagName + " takes no value");
            *target = true;
            handled = true;
            break;
        }
        if (handled) continue;
        if (name == "--size") {
            if (!takeValue()) return fail("--size needs a value such as 450x800");
            o.size = ParseSize(value);
            if (!o.size) return fail("--size wants WIDTHxHEIGHT in pixels, e.g. 450x800, not '" + value + "'");
        } else if (name == "--clock-offset") {
            if (!takeValue()) return fail("--clock-offset needs a value such as 3600, 1d or 25h");
            const auto offset = ParseDuration(value);
            if (!offset) return fail("--clock-offset wants seconds or a time such as 1d, 25h, 30m, not '" + value + "'");
            o.clockOffset = *offset;
        } else if (name == "--phone-text-size") {
            long percent = 0;
            // takeValue must run first, since it fills the `value` that ParseWhole reads. "120"
            // passes, "120%" does not. The lower limit also keeps out 0, which means unknown in
            // AppOptions.
            if (!takeValue() || !ParseWhole(value, percent) || percent < 50 || percent > 400)
                return fail("--phone-text-size wants a whole percent from 50 to 400");
            o.phoneTextPercent = int(percent);
        } else if (name == "--system-fonts") {
            if (inlineValue) return fail("--system-fonts takes no value");
            const std::string noto = "/usr/share/fonts/truetype/noto/";
            // Replaces all three fonts, so order counts: a --font-bold given after --system-fonts
            // wins, one given before it is lost.
            o.fonts = {noto + "NotoSans-Regular.ttf", noto + "NotoSans-Bold.ttf", noto + "NotoColorEmoji.ttf"};
        } else {
            return fail("unknown option '" + flag + "'");
        }
    }
    // Tested after the loop so that the order of the two switches does not matter.
    if (o.offscreen && o.headless) return fail("--offscreen and --headless exclude each other");
    return result;
}

// Missing assets only bring a warning, while a data folder that cannot be made is a failure. In
// that case the asset paths have already been changed, but the persistent data path, the lock and
// the preferences are untouched.
bool SetUpFolders(const AppOptions& o, const std::string& defaultDataDir, std::string* error) {
    const std::string assets = o.assetsDir.empty() ? std::string(PICTAVO_ASSETS_DIR) : o.assetsDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec))
        Log::Warning("The assets folder " + assets + " is missing: pictures, fonts and sounds will be absent");
    Resources::SetAssetsPath(assets);
    Files::SetDataPath(assets);
    Files::SetStreamingAssetsPath(Files::Combine(assets, "StreamingAssets"));
    Files::SetResourcesPath(Files::Combine(assets, "Resources"));
    const std::string data = o.dataDir.empty() ? defaultDataDir : o.dataDir;
    if (data.empty() || !Files::MakeDirectories(data)) {
        if (error) *error = "cannot create the data folder " + data;
        return false;
    }
    // Path, lock, then preferences: the reload comes last so that it runs with the new folder and
    // the decision about writing already in place.
    Files::SetPersistentDataPath(data);
    TakeDataFolder(o, data);
    PlayerPrefs::Reload();
    Log::Info("Assets: " + assets + "; data: " + data);
    return true;
}

// Tries the two variables in turn and only builds a path; SetUpFolders creates the folder. `error`
// is written only when neither variable serves, and must not be null then.
std::string UserDataFolder(const char* xdgDataHome, const char* home, std::string* error) {
    constexpr const char* kGameFolder = "/Pictavo/Pictavo";
    // Handles null before looking at the first character; an empty string fails because its first
    // character is the terminator.
    const auto absolute = [](const char* path) { return path && path[0] == '/'; };
    if (absolute(xdgDataHome)) return std::string(xdgDataHome) + kGameFolder;
    if (absolute(home)) return std::string(home) + "/.local/share" + kGameFolder;
    // An absolute XDG_DATA_HOME has already returned, so a value that is not empty here is a
    // relative one. The message names it, so the player learns why it was passed over.
    const std::string ignored = xdgDataHome && *xdgDataHome
                                    ? " (XDG_DATA_HOME, \"" + std::string(xdgDataHome) + "\", is not an absolute folder)"
                                    : "";
    const std::string remedy = ignored + "; start the game with --data-dir FOLDER to choose where its saves are kept";
    if (!home) *error = "HOME is not set, so there is no folder of the player's for the game's data" + remedy;
    else if (!*home) *error = "HOME is empty, so there is no folder of the player's for the game's data" + remedy;
    else *error = "HOME (\"" + std::string(home) + "\") is not an absolute folder" + remedy;
    return {};
}

// Returns a reference to the one stored object. A later SetAppOptions changes what that reference
// shows, and pointers taken into its strings may dangle.
const AppOptions& GetAppOptions() { return gOptions; }
void SetAppOptions(AppOptions options) { gOptions = std::move(options); }

void SetNotificationLister(NotificationLister lister) { gLister = std::move(lister); }
// Empty until a lister is installed, and calling an empty std::function throws, so test it first.
const NotificationLister& GetNotificationLister() { return gLister; }

} // namespace pictavo
