#pragma once
// The engine's log: information, warning and error lines. The last lines stay in memory so tests and
// the scripted player can assert the game's fixed log texts.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pictavo {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // In-memory tail (the most recent lines, oldest first).
    static std::vector<LogLine> Tail();
    static bool Contains(std::string_view fragment, LogLevel atLeast = LogLevel::Debug);
    static int Count(std::string_view fragment);
    // Lines written since start-up. A line written after Written() returned `mark` is found by
    // ContainsSince(mark, ...) as long as the tail still holds it.
    static uint64_t Written();
    static bool ContainsSince(uint64_t mark, std::string_view fragment);
    static void ClearTail();

    // Lines at or above this level are echoed to stderr (default Info; tests use Warning).
    static void SetEchoLevel(LogLevel level);
    // Where echoed lines go instead of stderr (a browser's console, by level); nullptr for stderr.
    // It is called under the log's lock and must not log. A plain function, so that it can be set
    // before anything else of the program has run.
    using Sink = void (*)(LogLevel level, std::string_view text);
    static void SetSink(Sink sink);
    static constexpr size_t kTailSize = 2000;
};

} // namespace pictavo
