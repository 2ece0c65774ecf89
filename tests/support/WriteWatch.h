#pragma once
// Watches the game's files land. Every write of the game goes through a temporary file that is
// renamed onto its target, so the test binary takes the place of the C library's rename: it notes
// each file that lands and can kill this very process with SIGKILL at a chosen write, just before
// the file is replaced or right after, as a crash or a flat battery would. Kill only in a forked
// child (see SaveCrashTest).
#include <string>
#include <vector>

namespace pictavo::testing {

class WriteWatch {
public:
    // The names (without their folder) of the files written since the last Reset, in order.
    static std::vector<std::string> Landed();
    static int Count(const std::string& fileName);
    // Forgets what landed and any kill that was asked for.
    static void Reset();
    // From now on the `n`-th write (1-based) of a file named in `fileNames` kills the process: before
    // the file is replaced, or right after it landed.
    static void KillAt(int n, bool afterLanding, std::vector<std::string> fileNames);
};

} // namespace pictavo::testing
