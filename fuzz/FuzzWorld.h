#pragma once
// What every fuzz target needs before it feeds a loader: the headless engine, the game's folders in
// a temporary folder of this process, a frozen clock, a seeded generator and a quiet log (a run
// writes millions of lines; set PICTAVO_FUZZ_ECHO=1 to see them).
#include "platform/headless/HeadlessBackend.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace pictavo::fuzz {

class FuzzWorld {
public:
    static FuzzWorld& Get();
    // A clean engine and empty folders, before each input.
    void Clear();
    // Reports a broken promise of the code under test and stops the run with the input saved.
    [[noreturn]] static void Broken(const std::string& what);
    static std::string Text(const uint8_t* bytes, size_t size) { return {reinterpret_cast<const char*>(bytes), size}; }
    // True when some file of the data folder holds exactly `content` (nothing the player had was lost).
    bool Kept(const std::string& content) const;

    std::string root, dataDir, streamingDir;
    HeadlessBackend backend;

private:
    FuzzWorld();
    ~FuzzWorld();
};

} // namespace pictavo::fuzz
