// The floor the game's start-up and tap latency are measured against: the least an SDL2 program can
// do to show a frame here. It opens a window, clears it, draws one rectangle, presents it, reads one
// pixel back (so the frame is really drawn, not only queued) and quits. It reports the moment the
// frame was presented as "first frame presented at NS" on stderr, NS on CLOCK_MONOTONIC, the clock
// bench/startup.sh reads before it starts the process.
//
//   pictavo_floor [--size WxH] [--redraw-on-input]
//
// With --redraw-on-input it stays open instead, redraws when a mouse button goes down (the square
// changes colour) and reports "tap presented at NS" for each; it quits on a window close.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void Draw(SDL_Renderer* renderer, int w, int h, bool lit) {
    SDL_SetRenderDrawColor(renderer, 0x2D, 0x1B, 0x69, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, lit ? 0xFF : 0x40, lit ? 0xC8 : 0x40, 0x3D, 255);
    const SDL_Rect square{w / 4, h / 4, w / 2, h / 2};
    SDL_RenderFillRect(renderer, &square);
}

void ReadBack(SDL_Renderer* renderer) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}
} // namespace

int main(int argc, char** argv) {
    bool redraw = false;
    int w = 450, h = 800;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--redraw-on-input")) redraw = true;
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2) ++i;
        else {
            std::fprintf(stderr, "usage: %s [--size WxH] [--redraw-on-input]\n", argv[0]);
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "floor: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    Draw(renderer, w, h, false);
    SDL_RenderPresent(renderer);
    ReadBack(renderer);
    std::fprintf(stderr, "first frame presented at %lld\n", MonotonicNs());
    bool lit = false;
    for (SDL_Event e; redraw && SDL_WaitEvent(&e);) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) break;
        if (e.type != SDL_MOUSEBUTTONDOWN) continue;
        lit = !lit;
        Draw(renderer, w, h, lit);
        SDL_RenderPresent(renderer);
        ReadBack(renderer);
        std::fprintf(stderr, "tap presented at %lld\n", MonotonicNs());
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
