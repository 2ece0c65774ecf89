// One frame of a busy screen on the headless renderer: 200 widgets (sliced images, wrapping labels
// and buttons with labels) in a four-column grid inside a scroll view, under a scaled canvas.
// Measures Tick (input, updates, tweens, two layout passes) plus Render.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

using namespace pictavo;

namespace {
// Split by i % 3 in AddWidget, indices 0 to 199 give 67 plain images, 67 labels and 66 buttons.
constexpr int kWidgets = 200;

// Only a size and a path are filled in, no pixels. With the 20-unit slices set in AddImage, the
// 64-pixel square keeps a 24-pixel middle (64 - 20 - 20) to stretch.
TexturePtr Panel() {
    auto t = std::make_shared<Texture>();
    t->width = t->height = 64;
    t->path = "ui/panel.png";
    return t;
}

Image* AddImage(GameObject* o, const TexturePtr& sprite) {
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->slice = {20, 20, 20, 20};
    return image;
}

// Shrinking between 24 and 14 makes the text fit its cell, so long labels exercise the fitting as
// well as the wrapping.
Text* AddText(GameObject* o, const std::string& s) {
    auto* t = o->AddComponent<Text>();
    t->text = s;
    t->fontSize = 24;
    t->shrinkToFit = true;
    t->minFontSize = 14;
    return t;
}

// A button cell carries its image and button itself and holds the label in a child object, inset
// by 8 on each side, so it costs one more object than the other two kinds.
void AddWidget(GameObject* content, int i, const TexturePtr& sprite) {
    GameObject* cell = GameObject::Create("Cell" + std::to_string(i), content);
    switch (i % 3) {
    case 0: AddImage(cell, sprite)->color = Color::FromBytes(0xFF, 0xC8, 0x3D); break;
    case 1: AddText(cell, "Puzzle number " + std::to_string(i) + " of the animals category"); break;
    default: {
        AddImage(cell, sprite);
        cell->AddComponent<Button>();
        GameObject* label = GameObject::Create("Label", cell);
        label->transform().Stretch(8, 8, 8, 8);
        AddText(label, "LEVEL " + std::to_string(i));
    }
    }
}

// Builds the screen and returns the scroll view.
ScrollRect* BuildScreen() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<CanvasScaler>();
    GameObject* view = GameObject::Create("Scroll", canvas);
    view->transform().Stretch(24, 24, 24, 160);
    view->AddComponent<Image>()->color = Color::FromBytes(0x2D, 0x1B, 0x69);
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    // Anchored along the top edge with the pivot at top centre, the content takes the view's width
    // and grows downwards. Its height starts at zero and is left to the grid's fitHeight.
    content->transform().SetAnchors({0, 1}, {1, 1});
    content->transform().pivot = {0.5f, 1};
    content->transform().sizeDelta = {0, 0};
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {130, 120};
    grid->spacing = {8, 8};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Four columns take 4 * 130 + 3 * 8 = 544 units across; 200 cells make 50 rows, or 50 * 120 +
    // 49 * 8 = 6392 units down.
    grid->constraintCount = 4;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->fitHeight = true;
    scroll->content = content;
    const TexturePtr sprite = Panel();
    for (int i = 0; i < kWidgets; ++i) AddWidget(content, i, sprite);
    return scroll;
}

// Owns the backend and the built scene for one benchmark run. The scroll pointer belongs to the
// engine's scene and is good only until the Reset in the destructor.
struct Screen {
    HeadlessBackend backend;
    ScrollRect* scroll;
    Screen() {
        Log::SetEchoLevel(LogLevel::Error);
        Engine::Get().Reset();
        backend.Install();
        backend.SetScreen({1080, 2340});
        scroll = BuildScreen();
        // Two frames run here so that building the screen and its first layout stay out of the
        // timed loop.
        backend.Frames(2);
    }
    // The destructor body runs before members are destroyed, so the engine is reset while the
    // backend still exists.
    ~Screen() { Engine::Get().Reset(); }
    void Frame() {
        backend.Frame();
        backend.Draw();
    }
};

void BM_UiFrameStill(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.Frame();
        benchmark::DoNotOptimize(screen.backend.renderer.calls.data());
    }
    // Read once after the loop, so it reports the call list as the last frame left it and adds
    // nothing to the timing.
    state.counters["draw_calls"] = double(screen.backend.renderer.calls.size());
}
BENCHMARK(BM_UiFrameStill)->Unit(benchmark::kMicrosecond);

// The list coasting after a flick: the content moves every frame.
void BM_UiFrameScrolling(benchmark::State& state) {
    Screen screen;
    float direction = 1;
    for (auto _ : state) {
        const float p = screen.scroll->verticalNormalizedPosition();
        if (p <= 0.05f) direction = 1;
        if (p >= 0.95f) direction = -1;
        screen.scroll->SetVerticalNormalizedPosition(p - direction * 0.01f);
        screen.Frame();
        benchmark::DoNotOptimize(screen.backend.renderer.calls.data());
    }
}
BENCHMARK(BM_UiFrameScrolling)->Unit(benchmark::kMicrosecond);
} // namespace


