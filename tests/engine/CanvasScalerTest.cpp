// The canvas is matched on width: 600 units across any screen, taller screens get more height.
#include "engine/ui/CanvasScaler.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;

namespace {
class Canvas : public pictavo::testing::EngineFixture {};
} // namespace

TEST_F(Canvas, ScaleIsScreenWidthOverSixHundredAndHeightFollowsTheAspect) {
    struct Case { Vector2 screen; float scale; float height; };
    const Case cases[] = {
        {{600, 1067}, 1, 1067},
        {{1080, 1920}, 1.8f, 1066.6667f},
        {{1080, 2400}, 1.8f, 1333.3333f}, // a tall phone: 266 units more
        {{300, 400}, 0.5f, 800},
    };
    auto* canvas = GameObject::Create("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    auto* corner = GameObject::Create("coins", canvas);
    corner->transform().Place({1, 1}, {-24, -24}, {100, 40}, {1, 1});
    for (const Case& c : cases) {
        backend.SetScreen(c.screen);
        backend.Frame();
        EXPECT_FLOAT_EQ(scaler->ScaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(scaler->CanvasSize().x, 600);
        EXPECT_NEAR(scaler->CanvasSize().y, c.height, 1e-3);
        EXPECT_NEAR(scaler->ExtraHeight(), c.height - 1067, 1e-3);
        EXPECT_EQ(canvas->transform().rect().size(), scaler->CanvasSize());
        // Anything pinned to the top-right corner stays 24 units in from it.
        EXPECT_NEAR(corner->transform().rect().max().y, c.height - 24, 1e-3);
        EXPECT_FLOAT_EQ(corner->transform().rect().max().x, 576);
    }
}

TEST_F(Canvas, AGrownReferenceHeightChangesOnlyTheExtraHeight) {
    backend.SetScreen({1080, 2400});
    auto* scaler = GameObject::Create("Canvas")->AddComponent<CanvasScaler>();
    scaler->referenceResolution.y += 120;
    EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 1.8f);
    EXPECT_NEAR(scaler->ExtraHeight(), 1333.3333f - 1187, 1e-3);
}

TEST_F(Canvas, AnotherReferenceWidthIsLoggedOnceAndIgnored) {
    auto* scaler = GameObject::Create("Canvas")->AddComponent<CanvasScaler>();
    scaler->referenceResolution.x = 720;
    backend.Frames(3);
    EXPECT_EQ(Log::Count("reference width is always 600"), 1);
    EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 1);
}
