// Benchmarks of the SDL backend:
//  - one frame (Tick, layout, drawing) of a screen of 200 widgets on the software renderer;
//  - the CPU the real window loop uses in 10 seconds with nothing animating (needs a display: run
//    under xvfb-run; without one it says so and skips).
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <sys/resource.h>

using namespace pictavo;

namespace {
const FontFiles kFonts{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
                       "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};

// 100 letter tiles of 60 × 85 in a grid: 100 images + 100 text labels = 200 widgets.
void BuildTileScreen() {
    static const char* letters[] = {"A", "B", "Ç", "D", "E", "F", "G", "Ğ", "H", "I", "İ", "J", "K", "L", "M", "N", "O", "Ö", "P", "R",
                                    "S", "Ş", "T", "U", "Ü", "V", "Y", "Z", "Ж", "Я"};
    auto* board = GameObject::Create("Board");
    board->transform().Stretch(24, 24, 24, 24);
    for (int i = 0; i < 100; ++i) {
        auto* tile = GameObject::Create("Tile" + std::to_string(i), board);
        tile->transform().Place({0, 1}, {float(i % 9) * 61 + 30, -float(i / 9) * 88 - 43}, {60, 85});
        tile->AddComponent<Image>()->color = Color::FromBytes(255, 200, 61);
        auto* label = GameObject::Create("Letter", tile);
        label->transform().Stretch();
        auto* text = label->AddComponent<Text>();
        text->text = i % 10 == 9 ? "\U0001F436" : letters[i % 30];
        text->font = FontStyle::Bold;
        text->fontSize = 44;
        text->color = Color::FromBytes(30, 27, 46);
    }
}

void BM_FrameOf200WidgetsSoftwareRenderer(benchmark::State& state) {
    Log::SetEchoLevel(LogLevel::Error);
    Engine::Get().Reset();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        SdlRenderer renderer(sdl);
        renderer.SetFonts(kFonts, "/nonexistent");
        Engine::Get().services().renderer = &renderer;
        Engine::Get().SetScreenSize({720, 1280});
        Engine::RegisterScene("Tiles", BuildTileScreen);
        Engine::LoadSceneNow("Tiles");
        Engine::Get().Tick(1.f / 60); // first frame: starts and the text cache
        for (auto _ : state) {
            Engine::Get().Tick(1.f / 60);
            renderer.BeginFrame(SdlBackend::BackgroundTop(), SdlBackend::BackgroundBottom());
            Engine::Get().Render(renderer);
            SDL_RenderFlush(sdl);
        }
        state.counters["widgets"] = 200;
        Engine::Get().Reset();
        Engine::Get().services() = Services{};
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_FrameOf200WidgetsSoftwareRenderer)->Unit(benchmark::kMicrosecond);

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_IdleWindowLoopCpu(benchmark::State& state) {
    Log::SetEchoLevel(LogLevel::Error);
    for (auto _ : state) {
        Engine::Get().Reset();
        SdlBackend backend;
        SdlBackendConfig config;
        config.size = {450, 800};
        config.fonts = kFonts;
        config.openAudio = false;
        std::string message;
        if (backend.Start(config, &message) != SdlBackend::StartResult::Ok) {
            state.SkipWithError(("skipped: " + message).c_str());
            return;
        }
        Engine::RegisterScene("Tiles", BuildTileScreen);
        Engine::LoadSceneNow("Tiles");
        // Settle: the first frames, the window showing up.
        backend.StopAfter(0.5);
        backend.Run();
        const double seconds = double(state.range(0));
        const int64_t framesBefore = backend.FramesDrawn();
        const double cpuBefore = ProcessCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        backend.StopAfter(seconds);
        backend.Run();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        state.SetIterationTime(wall);
        state.counters["cpu_seconds"] = cpu;
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["frames"] = double(backend.FramesDrawn() - framesBefore);
        std::printf("idle window loop: %.3f s of CPU in %.1f s (%.2f%%), %lld frames drawn\n", cpu, wall, 100.0 * cpu / wall,
                    static_cast<long long>(backend.FramesDrawn() - framesBefore));
        Engine::Get().Reset();
    }
}
BENCHMARK(BM_IdleWindowLoopCpu)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
} // namespace

BENCHMARK_MAIN();
