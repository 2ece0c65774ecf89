// What an Image asks the renderer to draw: filled rectangles, pictures, nine-slice panels, the
// subtree alpha and the tint of a button on top of the image's own colour.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using pictavo::testing::MakeBox;
using Call = HeadlessRenderer::DrawCall;

namespace {
// A texture that has only a path and a size, with no picture loaded. The recorded draw call gives
// the path back as `what`, and the size is what the aspect fit works from.
TexturePtr FakeTexture(const std::string& path, int w, int h) {
    auto t = std::make_shared<Texture>();
    t->path = path;
    t->width = w;
    t->height = h;
    return t;
}

class ImageDrawing : public pictavo::testing::EngineFixture {
protected:
    // A 80 x 40 box centred at (100, 1000): pixels (60, 47) at the default 600 x 1067 screen.
    Image* MakeImage(GameObject* parent = nullptr) {
        // Canvas y grows upwards and pixel y downwards: the top edge at canvas 1020 becomes pixel
        // row 1067 - 1020 = 47, and the left edge is 100 - 40 = 60.
        box = MakeBox("img", parent, {100, 1000}, {80, 40});
        return box->AddComponent<Image>();
    }
    // Draws once and returns the single recorded call. Each draw starts a new list, so the
    // reference points into a list that the next draw replaces: read it before calling this again.
    const Call& OnlyCall() {
        backend.Draw();
        EXPECT_EQ(backend.renderer.calls.size(), 1u);
        // The size check above does not stop the test, and a function that returns a value cannot
        // use ASSERT. An empty list therefore yields this blank call instead of a read of a
        // missing element.
        static Call none{};
        return backend.renderer.calls.empty() ? none : backend.renderer.calls.front();
    }
    GameObject* box = nullptr;
};
} // namespace

TEST_F(ImageDrawing, PlainRectangleInItsColourTimesTheSubtreeAlpha) {
    GameObject* group = GameObject::Create("group");
    group->transform().Stretch();
    group->transform().alpha = 0.5f;
    Image* image = MakeImage(group);
    image->color = {1, 0.5f, 0.25f, 0.8f};
    const Call& call = OnlyCall();
    EXPECT_EQ(call.kind, Call::Fill);
    EXPECT_EQ(call.rect, (Rect{60, 47, 80, 40}));
    EXPECT_FLOAT_EQ(call.color.r, 1);
    EXPECT_FLOAT_EQ(call.color.g, 0.5f);
    // 0.8 of the image times 0.5 of the group. Red and green above stay as set, so the group fades
    // only the alpha.
    EXPECT_FLOAT_EQ(call.color.a, 0.4f);
}

TEST_F(ImageDrawing, NothingIsDrawnWhenInvisible) {
    struct Case { const char* what; float colourAlpha, groupAlpha; Vector2 size; };
    // Each case spoils one thing and leaves the others visible, so that one reason alone has to
    // stop the drawing.
    const Case cases[] = {{"transparent colour", 0, 1, {80, 40}},
                          {"transparent group", 1, 0, {80, 40}},
                          {"zero width", 1, 1, {0, 40}},
                          {"negative height", 1, 1, {80, -5}}};
    for (const Case& c : cases) {
        // Removes the image of the previous case, which would otherwise be drawn too. `box` is
        // stale from here until MakeImage sets it again.
        Engine::Get().Reset();
        Image* image = MakeImage();
        image->color.a = c.colourAlpha;
        box->transform().alpha = c.groupAlpha;
        box->transform().sizeDelta = c.size;
        backend.Draw();
        EXPECT_TRUE(backend.renderer.calls.empty()) << c.what;
    }
}

TEST_F(ImageDrawing, NineSliceBordersScaleWithTheCanvasAndTheObject) {
    backend.SetScreen({1200, 2134}); // 2 pixels per canvas unit
    Image* image = MakeImage();
    image->sprite = FakeTexture("panel.png", 64, 64);
    image->slice = {20, 20, 20, 20};
    image->slicePixelsPerUnit = 4;
    {
        const Call& call = OnlyCall();
        EXPECT_EQ(call.kind, Call::Texture);
        EXPECT_EQ(call.what, "panel.png");
        EXPECT_FLOAT_EQ(call.slice.left, 20);
        EXPECT_FLOAT_EQ(call.sliceScale, 0.5f); // 2 px per unit / 4 texture px per unit
        // Twice the default pixels: 60, 47, 80 and 40 each doubled.
        EXPECT_EQ(call.rect, (Rect{120, 94, 160, 80}));
    }
    box->transform().localScale = 0.5f; // a popping panel keeps its proportions
    const Call& scaled = OnlyCall();
    // The border scale follows the object: 0.5 times its localScale of 0.5. With unshrunk borders
    // the corners would look twice as heavy on the half-size panel.
    EXPECT_FLOAT_EQ(scaled.sliceScale, 0.25f);
    // The box shrinks about its centre, pixel (200, 134): half of 160 x 80 is 80 x 40, which
    // starts at (160, 114).
    EXPECT_EQ(scaled.rect, (Rect{160, 114, 80, 40}));
}

TEST_F(ImageDrawing, NonPositivePixelsPerUnitIsLoggedAndDrawnAtOne) {
    Image* image = MakeImage();
    image->sprite = FakeTexture("panel.png", 64, 64);
    image->slice = {8, 8, 8, 8};
    image->slicePixelsPerUnit = 0;
    // Zero would be a division by zero in the border scale. It counts as 1 instead: 1 pixel per
    // canvas unit / 1 = 1.
    EXPECT_FLOAT_EQ(OnlyCall().sliceScale, 1);
    EXPECT_TRUE(Log::Contains("slicePixelsPerUnit", LogLevel::Warning));
}

TEST_F(ImageDrawing, PreserveAspectFitsAndCentresThePicture) {
    struct Case { int w, h; Rect expected; };
    // The smaller of the two ratios wins. For 400 x 100 that is min(80/400, 40/100) = 0.2, so 80 x
    // 20 with 10 free above and below; for 50 x 100 it is 0.4, so 20 x 40 with 30 free on either
    // side.
    const Case cases[] = {{400, 100, {60, 57, 80, 20}},  // wide: full width, centred vertically
                          {50, 100, {90, 47, 20, 40}},   // tall: full height, centred horizontally
                          {0, 0, {60, 47, 80, 40}}};     // unknown size: the whole box
    for (const Case& c : cases) {
        Engine::Get().Reset();
        Image* image = MakeImage();
        image->sprite = FakeTexture("pic.png", c.w, c.h);
        image->preserveAspect = true;
        EXPECT_EQ(OnlyCall().rect, c.expected) << c.w << "x" << c.h;
    }
    Engine::Get().Reset();
    Image* stretched = MakeImage();
    stretched->sprite = FakeTexture("pic.png", 200, 100);
    EXPECT_EQ(OnlyCall().rect, (Rect{60, 47, 80, 40}));
}

TEST_F(ImageDrawing, ButtonTintMultipliesTheImageColourWithoutChangingIt) {
    Image* image = MakeImage();
    const Color locked = Color::FromBytes(0x79, 0x41, 0xD9);
    image->color = locked;
    auto* button = box->AddComponent<Button>();
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {1, 1, 1, 0.5f};
    EXPECT_EQ(OnlyCall().color, locked);

    PointerEventData press;
    // The handler is called directly, so the tint is tested without hit testing or a frame in
    // between.
    button->OnPointerDown(press);
    EXPECT_EQ(OnlyCall().color, locked * Color(0.5f, 0.5f, 0.5f, 1));
    button->OnPointerUp(press);
    button->interactable = false;
    EXPECT_EQ(OnlyCall().color, locked.WithAlpha(0.5f));
    // The tint is worked out for drawing and not written back. Otherwise repeated presses would
    // darken the image's own colour step by step.
    EXPECT_EQ(image->color, locked);

    image->color.a -= 0.5f; // the game dims a button through its colour: both apply
    // 1 - 0.5 leaves 0.5 in the image, and the disabled tint halves it again.
    EXPECT_FLOAT_EQ(OnlyCall().color.a, 0.25f);
}

TEST_F(ImageDrawing, ButtonTintsAnotherObjectsImageWhenTargeted) {
    Image* image = MakeImage();
    auto* holder = MakeBox("holder", nullptr, {300, 300}, {10, 10});
    auto* button = holder->AddComponent<Button>();
    auto* ownImage = holder->AddComponent<Image>();
    // The button now tints this image and no longer the one on its own object.
    button->targetGraphic = image;
    button->interactable = false;
    backend.Frame();
    backend.Draw();
    ASSERT_EQ(backend.renderer.calls.size(), 2u);
    // Calls come in drawing order: "img" was created first, so the target is call 0 and the
    // holder's own image call 1.
    EXPECT_EQ(backend.renderer.calls[0].color, button->disabledColor);
    EXPECT_EQ(backend.renderer.calls[1].color, Color::White()); // not the target: untinted
    EXPECT_EQ(ownImage->EffectiveColor(), Color::White());
}
