// The engine's widgets drawn by the SDL renderer (software, into a surface): each arrangement is
// compared with its golden picture, and the rules that matter are checked on exact pixels.
// The surface is 300 × 400 pixels: 0.5 pixels per canvas unit, the canvas 600 × 800 units.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "game/scenes/Palette.h"
#include "sdl/support/GoldenImage.h"
#include "sdl/support/SoftwareCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
const Color kBackground = Color::FromBytes(0x2D, 0x1B, 0x69);
const Color kGold = Color::FromBytes(0xFF, 0xC8, 0x3D);
const Color kGreen = Color::FromBytes(0x3D, 0xDC, 0x84);
const Color kRed = Color::FromBytes(0xFF, 0x4D, 0x5E);

bool Is(SDL_Color c, Color want, int tolerance = 3) {
    return std::abs(c.r - want.R8()) <= tolerance && std::abs(c.g - want.G8()) <= tolerance && std::abs(c.b - want.B8()) <= tolerance;
}
std::string Str(SDL_Color c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", c.r, c.g, c.b);
    return text;
}
#define EXPECT_COLOUR(x, y, colour) EXPECT_TRUE(Is(At(x, y), colour)) << "at " << (x) << "," << (y) << ": " << Str(At(x, y))

// An object anchored at the canvas' bottom-left corner: position and size in canvas units.
GameObject* Box(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
    auto* o = GameObject::Create(name, parent);
    o->transform().Place({0, 0}, position, size, {0, 0});
    return o;
}
Image* Fill(GameObject* o, Color c) {
    auto* image = o->AddComponent<Image>();
    image->color = c;
    return image;
}
Text* Label(GameObject* o, const std::string& text, float size, Color c, TextAnchor alignment) {
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->alignment = alignment;
    t->font = FontStyle::Bold;
    return t;
}

class WidgetGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoLevel(LogLevel::Error);
        Engine::Get().Reset();
        Random::Seed(1234);
        Resources::SetAssetsPath(PICTAVO_ASSETS_DIR);
        Resources::ClearCache();
        canvas = std::make_unique<SoftwareCanvas>(300, 400, kBackground);
        Engine::Get().services().renderer = &canvas->renderer();
        Engine::Get().SetScreenSize({300, 400});
    }
    void TearDown() override {
        Engine::Get().Reset();
        Resources::ClearCache();
        Engine::Get().services() = Services{};
    }
    void Build(std::function<void()> scene) {
        Engine::RegisterScene("WidgetGolden", std::move(scene));
        Engine::LoadSceneNow("WidgetGolden");
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Tick(1.f / 60);
    }
    SDL_Surface* Draw() {
        canvas->renderer().BeginFrame(kBackground, kBackground);
        Engine::Get().Render(canvas->renderer());
        return canvas->surface();
    }
    SDL_Color At(int x, int y) const { return canvas->At(x, y); }
    // Pixels of a colour in a pixel rectangle.
    int Count(SDL_Rect area, Color colour) const {
        int n = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) n += Is(At(x, y), colour) ? 1 : 0;
        return n;
    }

    std::unique_ptr<SoftwareCanvas> canvas;
};
} // namespace

TEST_F(WidgetGoldenTest, ImagesPanelsAndGroupAlpha) {
    Build([] {
        Fill(Box("Plain", {40, 640}, {200, 120}), kGold);
        // The card art, nine-sliced to a wide panel.
        ui::SetSprite(Box("Card", {40, 420}, {520, 180})->AddComponent<Image>(), "panel.png");
        // A square picture kept square in a wide box: the sides stay empty.
        auto* logo = Box("Coin", {300, 640}, {260, 120})->AddComponent<Image>();
        logo->sprite = Resources::LoadAssetTexture("ui/coin.png");
        logo->preserveAspect = true;
        // Half the alpha for a whole subtree.
        auto* faded = Box("Faded", {40, 240}, {200, 120});
        faded->transform().alpha = 0.5f;
        Fill(faded, Color::White());
        Fill(Box("Child", {0, 0}, {100, 60}, faded), kRed);
        Fill(Box("Tinted", {300, 240}, {200, 120}), kGreen.WithAlpha(0.5f));
    });
    ASSERT_TRUE(Draw());
    EXPECT_COLOUR(70, 50, kGold);            // units (140, 700) → pixels (70, (800 - 700) / 2)
    EXPECT_COLOUR(150, 145, Color::White()); // the card's middle
    EXPECT_COLOUR(155, 50, kBackground);     // beside the coin, which keeps its aspect
    EXPECT_FALSE(Is(At(215, 50), kBackground));
    EXPECT_COLOUR(100, 230, Color::FromBytes(0x96, 0x8D, 0xB4)); // white at half alpha on indigo
    EXPECT_COLOUR(30, 265, Color::FromBytes(0xCA, 0x6C, 0x88));  // red at the group's half alpha, over that
    EXPECT_COLOUR(200, 260, Color::FromBytes(0x35, 0x7C, 0x76)); // green with its own half alpha
    EXPECT_TRUE(MatchesGolden(canvas->surface(), "widget_images"));
}

TEST_F(WidgetGoldenTest, TextAlignsWrapsAndShrinks) {
    Build([] {
        auto* a = Box("UpperLeft", {20, 620}, {270, 160});
        Fill(a, Color::White());
        Label(GameObject::Create("T", a), "İĞ", 40, Color::Black(), TextAnchor::UpperLeft)->transform().Stretch();
        auto* b = Box("LowerRight", {310, 620}, {270, 160});
        Fill(b, Color::White());
        Label(GameObject::Create("T", b), "şı", 40, Color::Black(), TextAnchor::LowerRight)->transform().Stretch();
        auto* c = Box("Wrapped", {20, 260}, {560, 340});
        Fill(c, Color::White());
        auto* para = Label(GameObject::Create("T", c), "Köpek ağaçta uyuyor, Привет мир, \U0001F468\u200D\U0001F4BC iş yerinde!", 40,
                           Color::FromBytes(0x1E, 0x1B, 0x2E), TextAnchor::MiddleCenter);
        para->transform().Stretch(10, 10, 10, 10);
        para->font = FontStyle::Regular;
        auto* d = Box("Shrunk", {20, 60}, {560, 160});
        Fill(d, Color::White());
        auto* shrink = Label(GameObject::Create("T", d), "GÖKKUŞAĞIGÖKKUŞAĞI", 80, kRed, TextAnchor::MiddleCenter);
        shrink->transform().Stretch();
        shrink->shrinkToFit = true;
        shrink->wrap = false;
    });
    ASSERT_TRUE(Draw());
    // Ink near the corner each label is aligned to, none in the opposite one.
    // The first box is pixels 10..145 × 10..90, the second 155..290 × 10..90.
    EXPECT_GT(40 * 30 - Count({10, 10, 40, 30}, Color::White()), 20); // ink in the upper left of the first
    EXPECT_EQ(Count({100, 60, 40, 25}, Color::White()), 40 * 25);      // its lower right is empty
    EXPECT_GT(40 * 30 - Count({248, 58, 40, 30}, Color::White()), 20); // ink in the lower right of the second
    EXPECT_EQ(Count({160, 12, 40, 25}, Color::White()), 40 * 25);
    // The paragraph (pixels 10..290 × 100..270) wraps onto two lines with a gap between them.
    int lines = 0;
    bool inked = false;
    for (int y = 102; y < 268; ++y) {
        const bool row = Count({15, y, 270, 1}, Color::White()) < 270;
        if (row && !inked) ++lines;
        inked = row;
    }
    EXPECT_EQ(lines, 2);
    // The shrunk word (box 290..370) fits on one line without touching the sides.
    EXPECT_EQ(Count({10, 292, 3, 76}, kRed) + Count({287, 292, 3, 76}, kRed), 0);
    EXPECT_GT(Count({10, 292, 280, 76}, kRed), 300);
    EXPECT_TRUE(MatchesGolden(canvas->surface(), "widget_text"));
}

TEST_F(WidgetGoldenTest, PressedButtonsTintTheirImage) {
    Button* button = nullptr;
    Build([&] {
        auto* o = Box("Button", {100, 300}, {400, 200});
        Fill(o, Color::White());
        button = o->AddComponent<Button>();
        Label(GameObject::Create("Text", o), "OK", 60, Color::Black(), TextAnchor::MiddleCenter)->transform().Stretch();
        auto* off = Box("Disabled", {100, 60}, {400, 160});
        Fill(off, Color::White());
        off->AddComponent<Button>()->interactable = false;
    });
    Frames(1);
    Draw();
    EXPECT_COLOUR(60, 200, Color::White());
    Engine::Get().PointerDown({60, 200}); // held down
    Frames(1);
    Draw();
    ASSERT_TRUE(button->IsPressed());
    EXPECT_COLOUR(60, 200, Color::FromBytes(217, 217, 217));
    // Not interactable: the disabled tint (0.75 grey at 0.6 alpha over indigo).
    const SDL_Color disabled = At(60, 330);
    EXPECT_FALSE(Is(disabled, Color::White()));
    EXPECT_FALSE(Is(disabled, kBackground));
    EXPECT_TRUE(MatchesGolden(canvas->surface(), "widget_button_pressed"));
    Engine::Get().PointerUp({60, 200});
    Frames(1);
    Draw();
    EXPECT_COLOUR(60, 200, Color::White());
}

TEST_F(WidgetGoldenTest, LayoutGroupsPlaceTheirChildren) {
    Build([] {
        auto* row = Box("Row", {20, 640}, {560, 120});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 20;
        h->childAlignment = TextAnchor::MiddleCenter;
        const Color colours[3] = {kGold, kGreen, kRed};
        for (int i = 0; i < 3; ++i) Fill(Box("Cell" + std::to_string(i), {0, 0}, {100, 100}, row), colours[i]);
        auto* gridObject = Box("Grid", {20, 100}, {560, 480});
        auto* grid = gridObject->AddComponent<GridLayoutGroup>();
        grid->cellSize = {60, 85};
        grid->spacing = {10, 10};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 4;
        for (int i = 0; i < 10; ++i) {
            auto* tile = Box("Tile" + std::to_string(i), {0, 0}, {10, 10}, gridObject);
            ui::SetSprite(tile->AddComponent<Image>(), "tile.png")->color = kGold;
            Label(GameObject::Create("L", tile), std::string(1, char('A' + i)), 44, Color::Black(), TextAnchor::MiddleCenter)
                ->transform()
                .Stretch();
        }
    });
    Frames(1);
    ASSERT_TRUE(Draw());
    // The row: three 100-unit cells 20 apart, centred in 560 from x 20: x 130..230, 250..350, 370..470
    // units, that is pixels 65..115, 125..175, 185..235 (y 25..75).
    EXPECT_COLOUR(90, 50, kGold);
    EXPECT_COLOUR(150, 50, kGreen);
    EXPECT_COLOUR(210, 50, kRed);
    EXPECT_COLOUR(120, 50, kBackground); // the spacing between the first two
    EXPECT_COLOUR(60, 50, kBackground);  // left of the block
    // The grid: four columns of 60 × 85 units (30 × 42.5 pixels) 10 apart (5 pixels) from its
    // upper-left corner at pixel (10, 110); ten tiles make rows of four, four and two.
    EXPECT_FALSE(Is(At(13, 125), kBackground)); // tile 0
    EXPECT_FALSE(Is(At(83, 125), kBackground)); // tile 2
    EXPECT_FALSE(Is(At(118, 125), kBackground)); // tile 3
    EXPECT_COLOUR(165, 125, kBackground);        // no fifth column
    EXPECT_FALSE(Is(At(13, 220), kBackground)); // tile 8, third row
    EXPECT_COLOUR(83, 220, kBackground);         // tile 10 would be here
    EXPECT_TRUE(MatchesGolden(canvas->surface(), "widget_layout"));
}

TEST_F(WidgetGoldenTest, ScrollViewClipsItsContent) {
    ScrollRect* scroll = nullptr;
    Build([&] {
        auto* view = Box("View", {100, 200}, {400, 400});
        Fill(view, Color::White());
        scroll = view->AddComponent<ScrollRect>();
        auto* content = GameObject::Create("Content", view);
        content->transform().Place({0.5f, 1}, {0, 0}, {400, 0}, {0.5f, 1});
        auto* column = content->AddComponent<VerticalLayoutGroup>();
        column->fitHeight = true;
        column->spacing = 20;
        const Color colours[3] = {kGold, kGreen, kRed};
        for (int i = 0; i < 9; ++i) Fill(Box("Row" + std::to_string(i), {0, 0}, {400, 100}, content), colours[i % 3]);
        scroll->content = Weak<GameObject>(content);
    });
    Frames(1);
    Draw();
    // At the top: the first row (gold) at the top of the view, nothing drawn outside the view.
    EXPECT_COLOUR(150, 110, kGold);  // view top 600 units → pixel 100
    EXPECT_COLOUR(150, 95, kBackground);
    EXPECT_COLOUR(150, 305, kBackground);
    EXPECT_EQ(Count({0, 0, 300, 99}, kGreen) + Count({0, 301, 300, 99}, kGreen) + Count({0, 301, 300, 99}, kRed), 0);
    // Scrolled to the bottom: the last row (red) sits at the bottom of the view.
    scroll->SetVerticalNormalizedPosition(0);
    Frames(1);
    ASSERT_TRUE(Draw());
    EXPECT_COLOUR(150, 290, kRed);
    EXPECT_COLOUR(150, 305, kBackground);
    EXPECT_EQ(Count({0, 301, 300, 99}, kRed), 0);
    EXPECT_TRUE(MatchesGolden(canvas->surface(), "widget_scroll"));
}

TEST_F(WidgetGoldenTest, TweenHalfwayAndConfetti) {
    GameObject* mover = nullptr;
    ParticleBurst* burst = nullptr;
    Build([&] {
        mover = GameObject::Create("Mover");
        mover->transform().Place({0.5f, 0.5f}, {-200, 200}, {80, 80});
        Fill(mover, kGold);
        auto* b = Box("Burst", {250, 100}, {100, 100});
        burst = b->AddComponent<ParticleBurst>();
    });
    Tween::MoveAnchoredTo(mover, {200, 200}, 1.0f, Ease::Linear);
    burst->Play();
    Frames(30); // half a second of one second
    ASSERT_TRUE(Draw());
    EXPECT_NEAR(mover->transform().anchoredPosition.x, 0, 14); // the tween starts the frame after it is made
    EXPECT_COLOUR(150, 100, kGold); // the canvas centre column, 200 units above the middle
    EXPECT_COLOUR(60, 100, kBackground);
    EXPECT_GT(burst->particles().size(), 0u);
    EXPECT_GT(Count({0, 150, 300, 250}, kGold) + Count({0, 150, 300, 250}, kGreen) + Count({0, 150, 300, 250}, Color::White()), 50);
    EXPECT_TRUE(MatchesGolden(canvas->surface(), "widget_tween_confetti"));
}
