// A long session's memory: a generated category of 200 puzzles, each with a picture file of its own
// (copies of the shipped pictures in a temporary resources folder, so nothing is shared by path),
// played one after the other in one process on the real scenes, drawn off screen by the SDL software
// renderer (the real texture uploads and text runs). Each puzzle is solved by tapping its tiles,
// the completion is let run, and the next puzzle is loaded as the continue button does.
// Prints the resident memory after puzzle 1 and after puzzle 200, and the growth per puzzle.
// Run with: pictavo_sdl_bench --benchmark_filter=Session
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "game/data/DataManager.h"
#include "game/gameplay/Letter.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UIManager.h"
#include "game/scenes/GameScenes.h"
#include "platform/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

using namespace pictavo;
namespace fs = std::filesystem;

namespace {
constexpr int kPuzzles = 200;
constexpr const char* kCategory = "session";

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The shipped language file with one more category: puzzle i is shipped puzzle i (cycled) of the
// shipped categories, its picture copied to session/i.png.
void WriteContent(const std::string& dir) {
    const std::string assets = PICTAVO_ASSETS_DIR;
    fs::copy(assets + "/Resources", dir + "/resources", fs::copy_options::recursive);
    fs::create_directories(dir + "/resources/" + kCategory);
    auto file = nlohmann::json::parse(*Files::ReadAll(assets + "/StreamingAssets/english.json"));
    std::vector<std::pair<std::string, nlohmann::json>> shipped;
    for (const auto& category : file["tasksData"])
        for (const auto& level : category["Levels"]) shipped.emplace_back(category["name"].get<std::string>(), level);
    nlohmann::json levels = nlohmann::json::array();
    for (int n = 1; n <= kPuzzles; ++n) {
        const auto& [from, level] = shipped[size_t(n - 1) % shipped.size()];
        fs::copy_file(dir + "/resources/" + from + "/" + std::to_string(level["number"].get<int>()) + ".png",
                      dir + "/resources/" + kCategory + "/" + std::to_string(n) + ".png");
        levels.push_back({{"number", n}, {"rightAnswer", level["rightAnswer"]}, {"cost", 0}});
    }
    file["tasksData"].push_back({{"name", kCategory}, {"localizedName", "Session"}, {"gameType", 0}, {"orderNumber", 0},
                                 {"Levels", levels}});
    fs::create_directories(dir + "/streaming");
    Files::WriteAtomic(dir + "/streaming/english.json", file.dump());
}

void Tap(SdlBackend& backend, GameObject* object) {
    const Engine& e = Engine::Get();
    const Vector2 c = object->transform().VisualRect().center();
    const Vector2 px{c.x * e.CanvasScale(), (e.CanvasSize().y - c.y) * e.CanvasScale()};
    Engine::Get().PointerDown(px);
    backend.RunUntilIdle(1);
    Engine::Get().PointerUp(px);
    backend.RunUntilIdle(1);
}

// Taps the tiles of the answer in order; false when a letter has no free tile.
bool Solve(SdlBackend& backend) {
    for (const std::string& letter : text::Graphemes(LevelManager::rightAnswerNoSpaces)) {
        Letter* found = nullptr;
        for (Letter* tile : UIManager::Instance()->letterList)
            if (tile->IsFree() && text::ToLower(tile->letter()) == letter) { found = tile; break; }
        if (!found) return false;
        Tap(backend, found->gameObject());
    }
    return true;
}

void BM_Session200PuzzlesMemory(benchmark::State& state) {
    Log::SetEchoLevel(LogLevel::Error);
    const std::string dir = (fs::temp_directory_path() / ("pictavo-bench-session-" + std::to_string(::getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir + "/data");
    WriteContent(dir);
    Engine::Get().Reset();
    Files::SetPersistentDataPath(dir + "/data");
    Files::SetStreamingAssetsPath(dir + "/streaming");
    Files::SetResourcesPath(dir + "/resources");
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    PlayerPrefs::SetString("language", "english");
    RegisterGameScenes();

    double afterFirst = 0, afterLast = 0;
    int solved = 0;
    for (auto _ : state) {
        SdlBackend backend;
        SdlBackendConfig config;
        config.offscreen = true;
        config.assetsDir = PICTAVO_ASSETS_DIR;
        std::string message;
        if (backend.Start(config, &message) != SdlBackend::StartResult::Ok) {
            state.SkipWithError(message.c_str());
            break;
        }
        Engine::LoadSceneNow("StartMenu");
        backend.RunUntilIdle(60);
        DataManager::Instance()->currentDir = kCategory;
        DataManager::Instance()->SaveGameState(std::make_shared<LevelInfo>(kCategory, 1));
        Engine::LoadSceneNow("GameScene");
        for (int n = 1; n <= kPuzzles; ++n) {
            backend.RunUntilIdle(240); // the deal
            if (!Solve(backend)) break;
            backend.RunUntilIdle(600); // the completion and the coin flight
            ++solved;
            if (n == 1) afterFirst = ResidentMiB();
            if (n == kPuzzles) afterLast = ResidentMiB();
            Engine::LoadScene("GameScene"); // what the continue button does
            backend.RunUntilIdle(1);
        }
        Engine::Get().Reset();
    }
    fs::remove_all(dir);
    state.counters["puzzles_solved"] = solved;
    state.counters["rss_after_1_MiB"] = afterFirst;
    state.counters["rss_after_200_MiB"] = afterLast;
    state.counters["growth_per_puzzle_KiB"] = (afterLast - afterFirst) * 1024.0 / (kPuzzles - 1);
    std::printf("RSS after puzzle 1: %.1f MiB, after puzzle %d: %.1f MiB, growth %.1f KiB per puzzle (%d solved)\n",
                afterFirst, kPuzzles, afterLast, (afterLast - afterFirst) * 1024.0 / (kPuzzles - 1), solved);
}
BENCHMARK(BM_Session200PuzzlesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
