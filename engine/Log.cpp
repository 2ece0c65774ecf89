#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace pictavo {
namespace {
std::mutex gMutex;
std::deque<LogLine> gTail;
uint64_t gWritten = 0;
LogLevel gEcho = LogLevel::Info;
Log::Sink gSink = nullptr;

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
    ++gWritten;
    if (gTail.size() > kTailSize) gTail.pop_front();
    if (level < gEcho) return;
    if (gSink) gSink(level, text);
    else std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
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

uint64_t Log::Written() {
    std::lock_guard lock(gMutex);
    return gWritten;
}

bool Log::ContainsSince(uint64_t mark, std::string_view fragment) {
    std::lock_guard lock(gMutex);
    const uint64_t front = gWritten - gTail.size(); // the number of the oldest line kept
    for (size_t i = 0; i < gTail.size(); ++i)
        if (front + i >= mark && gTail[i].text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::ClearTail() {
    std::lock_guard lock(gMutex);
    gTail.clear();
}

void Log::SetEchoLevel(LogLevel level) {
    std::lock_guard lock(gMutex);
    gEcho = level;
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(gMutex);
    gSink = sink;
}

} // namespace pictavo
