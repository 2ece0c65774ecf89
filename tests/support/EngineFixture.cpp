#include "support/EngineFixture.h"

#include "engine/ui/Motion.h"
#include "game/scenes/ClassWideState.h"
#include "game/scenes/SceneWiring.h"

#include <atomic>
#include <unistd.h>

namespace pictavo::testing {

std::string MakeTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path() /
                      ("pictavo-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base.string();
}

void ExpectEveryReferenceWired() {
    for (const LogLine& line : Log::Tail())
        if (line.level == LogLevel::Error && line.text.find(gamescene::kUnwired) != std::string::npos)
            ADD_FAILURE() << line.text;
}

void EngineFixture::SetUp() {
    Log::SetEchoLevel(LogLevel::Error);
    Engine::Get().Reset();
    ResetClassWideState();
    backend.Install();
    dataDir = MakeTempDir("data");
    Files::SetPersistentDataPath(dataDir);
    Files::SetPersistentDataHeldElsewhere(false); // a test of a second window leaves its folder behind
    Files::SetStreamingAssetsPath(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets");
    Files::SetResourcesPath(std::string(PICTAVO_ASSETS_DIR) + "/Resources");
    Files::SetDataPath(dataDir + "/appdata");
    Files::SetPackageReader({});
    PlayerPrefs::Reload();
    Resources::ClearCache();
    Random::Seed(1234);
    Text::SetScale(1); // the player's text size of an earlier test never carries over
    Clock::Unfreeze();
    Clock::SetOffset(std::chrono::seconds(0));
    text::SetCulture("en");
    Log::ClearTail();
    Motion::SetReduced(false);
    // Scenes cut straight to the next in most tests; the fade has tests of its own.
    Engine::Get().SetSceneFade(0);
}

void EngineFixture::TearDown() {
    ExpectEveryReferenceWired();
    Engine::Get().Reset(); // the scene's last saves and listeners go first
    ResetClassWideState();
    Files::SetPersistentDataHeldElsewhere(false);
    PlayerPrefs::Reload();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

} // namespace pictavo::testing
