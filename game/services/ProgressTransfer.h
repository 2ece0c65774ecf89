#pragma once
// Moving progress between devices with no account and no server: this device's progress (the save
// file and the preferences worth keeping) as a progress code, and a code's progress put in its place.
//
// An import first keeps the current progress aside under the first free number: its own progress
// file ("progress-kept-N.txt", which "Enter a code" reads back) and the save file as it was
// ("saves.json.kept-N", with what a code leaves out). Then the code's coins, categories and
// preferences replace this device's. The daily bonus is never paid by an import, and its due time
// never comes sooner: of the two due times (this device's, or on a device that never started one
// reward period from now, as its first start would set; the code's), the later one stands, with its
// streak day, each read as the bonus manager reads it for the clock of now (a remembered clock jump
// picks one of its two due times). So an older code, made before a bonus was collected, brings back
// the coins of then but never that bonus.
#include "engine/Time.h"
#include "game/data/ProgressCode.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace pictavo {

class SaveManager;

class ProgressTransfer {
public:
    // The file "Copy my progress" writes on the desktop and "Enter a code" reads there, in the data folder.
    static constexpr const char* kFileName = "pictavo-progress.txt";
    static constexpr const char* kKeptStem = "progress-kept-";

    struct Timing {
        Clock::TimePoint now;
        Clock::TimePoint::duration rewardPeriod;
    };

    // This device's progress, from `save` and the preferences. A category whose name no code can
    // hold (not one the game writes) is left out with a log line.
    static Progress Current(const SaveManager& save);
    // Its code; nothing (and `why`) when it cannot be written.
    static std::optional<std::string> CurrentCode(const SaveManager& save, std::string* why);

    struct Result {
        bool replaced = false;
        std::string keptAs;  // the kept progress file's name (in the data folder)
        std::string problem; // why nothing was replaced
        bool dailyFromCode = false;
    };
    // Keeps the current progress aside, then writes `code` into `save` (and to `savePath`) and the
    // preferences. Nothing changes when the copy cannot be kept or the folder is another game's.
    static Result Replace(SaveManager& save, const std::string& savePath, const Progress& code, const Timing& timing);

    // A due time as the code holds it (minutes since 2026-01-01 UTC, rounded up) and back.
    static int64_t MinuteOf(Clock::TimePoint time);
    static Clock::TimePoint TimeOfMinute(int64_t minute);
    // The due time a daily record holds for `now`: its jump's side, else its own.
    static int64_t DueFor(const ProgressDaily& daily, const Timing& timing);

    // The message of a code that cannot be read, in the language played.
    static std::string Describe(const CodeError& error);
    // The text of a code or of a progress file, read and checked: the progress, or the message.
    static DecodedProgress Read(std::string_view text) { return ProgressCode::Decode(text); }

    // The command line (--export-progress FILE, --import-progress FILE), on the data folder set up:
    // the progress file written, or read and put in place with the checks of the settings card.
    // 0, or 1 with the message on `err`.
    static int ExportCommand(const std::string& file, std::ostream& out, std::ostream& err);
    static int ImportCommand(const std::string& file, std::ostream& out, std::ostream& err);
};

} // namespace pictavo
