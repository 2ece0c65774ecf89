// The menu screens with many entries: opening the category list with 10, 100 and 1000 categories
// (its time should grow in proportion, no faster), and one frame (Tick + Render on the headless
// renderer) of the category list and of the level grid as the player scrolls them, the content
// moving every frame. Run with: ctest --preset bench, or pictavo_bench.
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/DataManager.h"
#include "game/scenes/GameScenes.h"
#include "platform/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace pictavo;

namespace {
constexpr int kEntries = 200;

// The shipped pictures, and a thumbnail for every generated category: the shipped "animals" one
// under each category's name (hard links where the file system has them), so every card loads a
// real picture by its own path, as in the game.
void WritePictures(const std::string& folder, int categories) {
    namespace fs = std::filesystem;
    fs::copy(std::string(PICTAVO_ASSETS_DIR) + "/Resources", folder, fs::copy_options::recursive);
    const fs::path shared = fs::path(folder) / "Thumbnail" / "animals.png";
    for (int c = 1; c < categories; ++c) {
        const fs::path name = fs::path(folder) / "Thumbnail" / ("category" + std::to_string(c) + ".png");
        std::error_code linked;
        fs::create_hard_link(shared, name, linked);
        if (linked) fs::copy_file(shared, name);
    }
}

// A language file with `categories` categories of kEntries puzzles named after the shipped pictures.
void WriteLanguage(const std::string& folder, int categories) {
    nlohmann::json tasks = nlohmann::json::array();
    for (int c = 0; c < categories; ++c) {
        nlohmann::json levels = nlohmann::json::array();
        for (int n = 1; n <= kEntries; ++n) levels.push_back({{"number", n}, {"rightAnswer", "answer"}, {"cost", 0}});
        tasks.push_back({{"name", c == 0 ? std::string("animals") : "category" + std::to_string(c)},
                         {"localizedName", "Category " + std::to_string(c)},
                         {"gameType", 0},
                         {"orderNumber", c},
                         {"Levels", levels}});
    }
    const auto shipped = Files::ReadAll(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets/english.json");
    nlohmann::json file = shipped ? nlohmann::json::parse(*shipped) : nlohmann::json::object();
    file["tasksData"] = tasks;
    Files::WriteAtomic(folder + "/english.json", file.dump());
}

struct MenuScreens {
    HeadlessBackend backend;
    std::string dir;
    int categories;
    explicit MenuScreens(int categories_ = kEntries) : categories(categories_) {
        Log::SetEchoLevel(LogLevel::Error);
        Resources::ClearCache(); // the folder's name repeats from one benchmark to the next
        dir = (std::filesystem::temp_directory_path() / ("pictavo-bench-menus-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/streaming");
        Engine::Get().Reset();
        backend.Install();
        backend.SetScreen({1080, 2340});
        Files::SetPersistentDataPath(dir);
        Files::SetStreamingAssetsPath(dir + "/streaming");
        WritePictures(dir + "/resources", categories);
        Files::SetResourcesPath(dir + "/resources");
        PlayerPrefs::Reload();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
        PlayerPrefs::SetString("language", "english");
        WriteLanguage(dir + "/streaming", categories);
        RegisterGameScenes();
    }
    ~MenuScreens() {
        Engine::Get().Reset();
        std::filesystem::remove_all(dir);
    }
    void OpenMenu() {
        Engine::LoadSceneNow("StartMenu");
        backend.Frame();
        DataManager::Instance()->unlockGlimmetsCount.assign(size_t(categories), 0);
    }
    // PLAY: the category list is built and shown.
    ScrollRect* ShowList() {
        Engine::Get().SceneRoot()->FindDeep("PlayButton")->GetComponent<Button>()->Click();
        backend.Frames(2);
        return Engine::Get().SceneRoot()->FindDeep("Directorys")->Find("Scroll")->GetComponent<ScrollRect>();
    }
    ScrollRect* OpenList() {
        OpenMenu();
        return ShowList();
    }
    ScrollRect* OpenGrid() {
        Engine::LoadSceneNow("StartMenu");
        backend.Frame();
        DataManager::Instance()->currentDir = "animals";
        Engine::LoadSceneNow("PuzzlesScene");
        backend.Frames(2);
        return Engine::Get().SceneRoot()->FindDeep("ScrollView")->GetComponent<ScrollRect>();
    }
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Per frame, in microseconds: the Tick and the render pass.
struct FrameCost {
    double tick = 0, draw = 0;
    double total() const { return tick + draw; }
};

FrameCost ScrollFrames(benchmark::State& state, MenuScreens& screens, ScrollRect* scroll) {
    float direction = 1;
    double tickSeconds = 0, drawSeconds = 0;
    for (auto _ : state) {
        const float p = scroll->verticalNormalizedPosition();
        if (p <= 0.05f) direction = 1;
        if (p >= 0.95f) direction = -1;
        scroll->SetVerticalNormalizedPosition(p - direction * 0.01f);
        const auto tickStart = std::chrono::steady_clock::now();
        screens.backend.Frame();
        tickSeconds += Seconds(tickStart);
        const auto drawStart = std::chrono::steady_clock::now();
        screens.backend.Draw();
        drawSeconds += Seconds(drawStart);
        benchmark::DoNotOptimize(screens.backend.renderer.calls.data());
    }
    const double frames = state.iterations() ? double(state.iterations()) : 1;
    const FrameCost cost{tickSeconds * 1e6 / frames, drawSeconds * 1e6 / frames};
    state.counters["draw_calls"] = double(screens.backend.renderer.calls.size());
    state.counters["tick_us"] = cost.tick;
    state.counters["draw_us"] = cost.draw;
    return cost;
}

// With 10, 100 and 1000 categories a frame should cost the same: only the cards in view are drawn
// (draw_calls stays the same) and the Tick visits only what has per-frame work. Each size prints its
// frame cost and its ratio to the 10-category list of the same run (vs_10; 1 is the goal).
void BM_CategoryListScrolling(benchmark::State& state) {
    static std::map<int64_t, double> frameUs; // by entries, the last run of each
    MenuScreens screens(int(state.range(0)));
    const FrameCost cost = ScrollFrames(state, screens, screens.OpenList());
    frameUs[state.range(0)] = cost.total();
    state.counters["entries"] = double(state.range(0));
    state.counters["frame_us"] = cost.total();
    if (auto base = frameUs.find(10); base != frameUs.end() && base->second > 0)
        state.counters["vs_10"] = cost.total() / base->second;
}
BENCHMARK(BM_CategoryListScrolling)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LevelGridScrolling(benchmark::State& state) {
    MenuScreens screens;
    state.counters["frame_us"] = ScrollFrames(state, screens, screens.OpenGrid()).total();
}
BENCHMARK(BM_LevelGridScrolling)->Unit(benchmark::kMicrosecond);
} // namespace

#if defined(__GLIBC__)
double HeapBytes() { return double(mallinfo2().uordblks); }
#else
double HeapBytes() { return 0; }
#endif

// Only the list: the menu (and its language file of N categories) is loaded outside the timing.
// heap_per_entry, what the open list holds per card (bytes), should not grow with the entries.
void BM_OpenCategoryList(benchmark::State& state) {
    MenuScreens screens(int(state.range(0)));
    double heapGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        screens.OpenMenu();
        const double before = HeapBytes();
        state.ResumeTiming();
        benchmark::DoNotOptimize(screens.ShowList());
        state.PauseTiming();
        heapGrowth += HeapBytes() - before;
        state.ResumeTiming();
    }
    state.counters["entries"] = double(state.range(0));
    if (state.iterations())
        state.counters["heap_per_entry"] = heapGrowth / double(state.iterations()) / double(state.range(0));
}
BENCHMARK(BM_OpenCategoryList)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
