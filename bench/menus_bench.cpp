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
#include <nlohmann/json.hpp>
#include <unistd.h>

using namespace pictavo;

namespace {
constexpr int kEntries = 200;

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
        dir = (std::filesystem::temp_directory_path() / ("pictavo-bench-menus-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/streaming");
        Engine::Get().Reset();
        backend.Install();
        backend.SetScreen({1080, 2340});
        Files::SetPersistentDataPath(dir);
        Files::SetStreamingAssetsPath(dir + "/streaming");
        Files::SetResourcesPath(std::string(PICTAVO_ASSETS_DIR) + "/Resources");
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

void ScrollFrames(benchmark::State& state, MenuScreens& screens, ScrollRect* scroll) {
    float direction = 1;
    double drawSeconds = 0;
    for (auto _ : state) {
        const float p = scroll->verticalNormalizedPosition();
        if (p <= 0.05f) direction = 1;
        if (p >= 0.95f) direction = -1;
        scroll->SetVerticalNormalizedPosition(p - direction * 0.01f);
        screens.backend.Frame();
        const auto drawStart = std::chrono::steady_clock::now();
        screens.backend.Draw();
        drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - drawStart).count();
        benchmark::DoNotOptimize(screens.backend.renderer.calls.data());
    }
    state.counters["draw_calls"] = double(screens.backend.renderer.calls.size());
    // The render pass alone, per frame (the rest of a frame is the Tick).
    state.counters["draw_us"] = state.iterations() ? drawSeconds * 1e6 / double(state.iterations()) : 0;
}

// With 10, 100 and 1000 categories: only the cards in view are drawn, so the drawing part of a frame
// (draw_calls) stays the same; Tick still visits every card.
void BM_CategoryListScrolling(benchmark::State& state) {
    MenuScreens screens(int(state.range(0)));
    ScrollFrames(state, screens, screens.OpenList());
    state.counters["entries"] = double(state.range(0));
}
BENCHMARK(BM_CategoryListScrolling)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LevelGridScrolling(benchmark::State& state) {
    MenuScreens screens;
    ScrollFrames(state, screens, screens.OpenGrid());
}
BENCHMARK(BM_LevelGridScrolling)->Unit(benchmark::kMicrosecond);
} // namespace

// Only the list: the menu (and its language file of N categories) is loaded outside the timing.
void BM_OpenCategoryList(benchmark::State& state) {
    MenuScreens screens(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        screens.OpenMenu();
        state.ResumeTiming();
        benchmark::DoNotOptimize(screens.ShowList());
    }
    state.counters["entries"] = double(state.range(0));
}
BENCHMARK(BM_OpenCategoryList)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
