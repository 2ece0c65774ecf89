#include "fuzz/FuzzWorld.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "engine/Time.h"
#include "game/scenes/ClassWideState.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace pictavo::fuzz {
namespace {
namespace fs = std::filesystem;

void Empty(const std::string& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
}
} // namespace

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() {
    // In memory where there is such a folder: every write of the game is flushed to the disk, and a
    // run writes hundreds of files a second.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    root = (base / ("pictavo-fuzz-" + std::to_string(::getpid()))).string();
    dataDir = root + "/data";
    streamingDir = root + "/streaming";
    // Above every level: silent, unless asked.
    Log::SetEchoLevel(std::getenv("PICTAVO_FUZZ_ECHO") ? LogLevel::Debug : LogLevel(int(LogLevel::Error) + 1));
}

FuzzWorld::~FuzzWorld() {
    std::error_code ec;
    fs::remove_all(root, ec);
}

void FuzzWorld::Clear() {
    Engine::Get().Reset();
    ResetClassWideState(); // one input's level never shows through the next
    backend.Install();
    Empty(dataDir);
    Empty(streamingDir);
    Files::SetPersistentDataPath(dataDir);
    Files::SetStreamingAssetsPath(streamingDir);
    Files::SetDataPath(root + "/appdata");
    Files::SetPackageReader({});
    PlayerPrefs::Reload();
    Resources::ClearCache();
    Random::Seed(1);
    Clock::SetOffset(std::chrono::seconds(0));
    Clock::Freeze(Clock::TimePoint{std::chrono::seconds(1'700'000'000)});
    text::SetCulture("en");
    Log::ClearTail();
}

void FuzzWorld::Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

bool FuzzWorld::Kept(const std::string& content) const {
    for (const std::string& name : Files::List(dataDir))
        if (Files::ReadAll(Files::Combine(dataDir, name)) == content) return true;
    return false;
}

} // namespace pictavo::fuzz
