// Game data: loading a language file (the shipped size and a very large generated one) and writing
// the save file. Run with: ctest --preset bench, or build/release/pictavo_bench.
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unistd.h>

using namespace pictavo;

namespace {
std::string TempDir(const std::string& tag) {
    const auto dir = std::filesystem::temp_directory_path() / ("pictavo-bench-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A language file of `categories` × `perCategory` puzzles, shaped like the shipped ones.
std::string MakeLanguage(int categories, int perCategory) {
    static const char* answers[] = {"dog", "polar bear", "ice cream", "rainbow", "cat and mouse", "sunflower"};
    LocalizationData data;
    for (int c = 0; c < categories; ++c) {
        TasksDictionary dir("category" + std::to_string(c), perCategory, GameType::Default, c);
        dir.localizedName = "Category " + std::to_string(c);
        for (int i = 0; i < perCategory; ++i) {
            TaskExample& task = dir.Levels[size_t(i)];
            task.rightAnswer = answers[(c + i) % 6];
            task.cost = i % 5 == 0 ? 15 : 0;
            if (i % 4 == 0) task.imageText = "🐻❄️";
            if (i % 7 == 0) task.openRange = std::vector<int32_t>{0, 1};
        }
        data.tasksData.push_back(std::move(dir));
    }
    for (int k = 0; k <= 55; ++k)
        if (k != 11) data.gameItems.emplace_back(ElementType(k), "Label number " + std::to_string(k));
    for (char c = 'a'; c <= 'z'; ++c) data.randomLetters.emplace_back(1, c);
    return nlohmann::ordered_json(data).dump(2);
}

void LoadLanguage(benchmark::State& state, int categories, int perCategory) {
    Log::SetEchoLevel(LogLevel::Error);
    const std::string streaming = TempDir("streaming"), persistent = TempDir("data");
    Files::SetStreamingAssetsPath(streaming);
    Files::SetPersistentDataPath(persistent);
    Files::SetDataPath(persistent + "/app");
    const std::string text = MakeLanguage(categories, perCategory);
    Files::WriteAtomic(streaming + "/english.json", text);
    DataManager data; // not in a scene: only its language load is measured
    data.LoadLocalizedText("english"); // first start: writes the cached copy
    for (auto _ : state) {
        data.LoadLocalizedText("english"); // an ordinary start: read both copies, parse
        benchmark::DoNotOptimize(data.levelsData.data());
    }
    if (!data.isLocalizedTextReady || data.levelsData.size() != size_t(categories)) state.SkipWithError("load failed");
    state.counters["puzzles"] = categories * perCategory;
    state.counters["file_kB"] = double(text.size()) / 1024.0;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    std::filesystem::remove_all(streaming);
    std::filesystem::remove_all(persistent);
}

void BM_LoadLanguage_120Puzzles(benchmark::State& state) { LoadLanguage(state, 6, 20); }
void BM_LoadLanguage_10000Puzzles(benchmark::State& state) { LoadLanguage(state, 100, 100); }

// One save write: the whole file, through a temporary file, flushed to disk and renamed.
void BM_SaveWrite(benchmark::State& state) {
    Log::SetEchoLevel(LogLevel::Error);
    const std::string dir = TempDir("save");
    const std::string path = dir + "/saves.json";
    SaveManager store(path, 100);
    for (int c = 0; c < state.range(0); ++c) {
        auto info = std::make_shared<LevelInfo>("category" + std::to_string(c), 7);
        info->revealedLettersIndex = std::vector<int32_t>{1, 4};
        store.SetDirectoryState(info);
    }
    int32_t coins = 0;
    for (auto _ : state) {
        store.SetCoinsData(++coins);
        if (!store.Save(path)) state.SkipWithError("write failed");
    }
    state.counters["file_B"] = double(store.ToJson().size());
    std::filesystem::remove_all(dir);
}
} // namespace

BENCHMARK(BM_LoadLanguage_120Puzzles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLanguage_10000Puzzles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWrite)->Arg(6)->Arg(100)->Unit(benchmark::kMicrosecond);


