// Taps on a button through the engine's pointer dispatch: clicks, the interactable flag, a release
// elsewhere, the pressed state, and one click a frame.
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class ButtonTaps : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = MakeBox("play", nullptr, {300, 500}, {200, 80});
        object->AddComponent<Image>();
        button = object->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        backend.Frame();
    }
    GameObject* object = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};
} // namespace

TEST_F(ButtonTaps, TapClicksOnceAndShowsPressedWhileHeld) {
    Engine::Get().PointerDown(CanvasToPixels({300, 500}));
    backend.Frame();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    Engine::Get().PointerUp(CanvasToPixels({305, 505}));
    backend.Frame();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTaps, NoClickWhenNotInteractableOrReleasedOutside) {
    button->interactable = false;
    TapAt(backend, {300, 500});
    button->Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed()); // a disabled button does not look pressed

    button->interactable = true;
    Engine::Get().PointerDown(CanvasToPixels({300, 500}));
    backend.Frame();
    Engine::Get().PointerUp(CanvasToPixels({300, 900}));
    backend.Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTaps, ClickInCodeTakesTheSamePath) {
    button->Click();
    EXPECT_EQ(clicks, 1);
    object->SetActive(false);
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTaps, ALabelOnlyButtonTakesTapsOnItsRectangle) {
    GameObject* link = MakeBox("view", nullptr, {100, 100}, {120, 40});
    auto* linkButton = link->AddComponent<Button>();
    int linkClicks = 0;
    linkButton->onClick.Add([&] { ++linkClicks; });
    TapAt(backend, {100, 100});
    EXPECT_EQ(linkClicks, 1);
}

TEST_F(ButtonTaps, ButtonDestroyedWhilePressedIsReleasedSafely) {
    Engine::Get().PointerDown(CanvasToPixels({300, 500}));
    backend.Frame();
    GameObject::Destroy(object);
    backend.Frame();
    Engine::Get().PointerMove(CanvasToPixels({300, 700}));
    Engine::Get().PointerUp(CanvasToPixels({300, 700}));
    backend.Frame();
    EXPECT_EQ(clicks, 0);
}

// Two fingers lifted in one frame, or a tap and Enter, land before the first click has taken effect:
// the button clicks once that frame, and again in the next one.
TEST_F(ButtonTaps, OneClickAFrame) {
    const Vector2 at = CanvasToPixels({300, 500});
    Engine::Get().PointerDown(at, 0);
    Engine::Get().PointerDown(at, 1);
    backend.Frame();
    Engine::Get().PointerUp(at, 0);
    Engine::Get().PointerUp(at, 1);
    backend.Frame();
    EXPECT_EQ(clicks, 1) << "two fingers";

    object->AddComponent<FocusScope>()->primary.Reset(button); // a popup's button that Enter presses
    Engine::Get().PointerDown(at);
    backend.Frame();
    Engine::Get().PointerUp(at);
    Engine::Get().KeyDown("return");
    backend.Frame();
    EXPECT_EQ(clicks, 2) << "a tap and an Enter";

    TapAt(backend, {300, 500});
    EXPECT_EQ(clicks, 3) << "the next frame's tap";
    button->Click(); // in code, after the frame: a round of its own
    EXPECT_EQ(clicks, 4);
    button->Click();
    EXPECT_EQ(clicks, 4);
}
