/*
 * Defines rename in the test binary itself, so calls that resolve to it pass through here on their
 * way to the C library. One shared Watch links both sides: the class sets it up and reads it,
 * while rename adds to it and decides whether to kill the process.
 */
#include "support/WriteWatch.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>

namespace pictavo::testing {
namespace {
struct Watch {
    std::vector<std::string> landed;
    std::vector<std::string> killFiles;
    int killAt = 0; // 0: no kill asked for
    bool killAfterLanding = false;
    int watchedWrites = 0;
};

Watch& State() {
    // Built on first use, so a rename during static initialisation already finds it.
    static Watch watch;
    return watch;
}

std::string NameOf(const char* path) {
    // Only the part after the last slash is compared, so the folder plays no role; null gives an
    // empty name.
    const std::string text = path ? path : "";
    const auto slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

using RenameFn = int (*)(const char*, const char*);

RenameFn RealRename() {
    // RTLD_NEXT looks past this binary; a plain call to rename would come straight back here.
    static const auto real = reinterpret_cast<RenameFn>(::dlsym(RTLD_NEXT, "rename"));
    return real;
}
} // namespace

std::vector<std::string> WriteWatch::Landed() { return State().landed; }

int WriteWatch::Count(const std::string& fileName) {
    const auto& landed = State().landed;
    return int(std::count(landed.begin(), landed.end(), fileName));
}

void WriteWatch::Reset() { State() = Watch{}; }

void WriteWatch::KillAt(int n, bool afterLanding, std::vector<std::string> fileNames) {
    Watch& watch = State();
    watch.killAt = n;
    watch.killAfterLanding = afterLanding;
    watch.killFiles = std::move(fileNames);
    // The count restarts with each request, while the landed list is kept.
    watch.watchedWrites = 0;
}

} // namespace pictavo::testing

extern "C" int rename(const char* from, const char* to) noexcept {
    using pictavo::testing::State;
    pictavo::testing::Watch& watch = State();
    const std::string name = pictavo::testing::NameOf(to);
    const bool watched = watch.killAt > 0 &&
                         std::find(watch.killFiles.begin(), watch.killFiles.end(), name) != watch.killFiles.end();
    // Only watched names advance the count. With killAt 2 for "saves.json", the first such call
    // passes and the second one kills.
    const bool killHere = watched && ++watch.watchedWrites == watch.killAt;
    if (killHere && !watch.killAfterLanding) ::raise(SIGKILL);
    const int result = pictavo::testing::RealRename()(from, to);
    if (result == 0) watch.landed.push_back(name);
    if (killHere) ::raise(SIGKILL);
    return result;
}
