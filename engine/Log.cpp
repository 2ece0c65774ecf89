#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace pictavo {
namespace {
std::mutex gMutex;
std::deque<LogLine> gTail;
LogLevel gEcho = LogLevel::Info;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(gMutex);
    gTail.push_back({level, std::string(text)});
    if (gTail.size() > kTailSize) gTail.pop_front();
    if (level >= gEcho) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
}

std::vector<LogLine> Log::Tail() {
    std::lock_guard lock(gMutex);
    return {gTail.begin(), gTail.end()};
}

bool Log::Contains(std::string_view fragment, LogLevel atLeast) {
    std::lock_guard lock(gMutex);
    for (const auto& line : gTail)
        if (line.level >= atLeast && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::Count(std::string_view fragment) {
    std::lock_guard lock(gMutex);
    int n = 0;
    for (const auto& line : gTail)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::ClearTail() {
    std::lock_guard lock(gMutex);
    gTail.clear();
}

void Log::SetEchoLevel(LogLevel level) {
    std::lock_guard lock(gMutex);
    gEcho = level;
}

} // namespace pictavo
