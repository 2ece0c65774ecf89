// Tweens at a fixed frame time of 1/8 s (exact in binary): end values, eased values on the way,
// completion callbacks, delays, shaking back to the exact start, killing by id, by object, and by
// destroying the object mid-way.
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using pictavo::testing::MakeBox;

namespace {
// Four of these frames add up to exactly 0.5 s with no rounding, so a test can name the frame on
// which a tween ends and compare floats with ==. Durations in this file are mostly multiples of it
// for that reason.
constexpr float kDt = 0.125f;

class Tweens : public pictavo::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The canvas is 600 by 1067 units, so (300, 533.5) is its middle. That is why MoveTo,
        // which takes world positions, and MoveAnchoredTo, which takes canvas positions, can both
        // be checked from this one box.
        tile = MakeBox("tile", nullptr, {300, 533.5f}, {60, 85}); // its pivot at world (0, 0)
    }
    void Frames(int n) { backend.Frames(n, kDt); }
    GameObject* tile = nullptr;
};
} // namespace

TEST_F(Tweens, EveryEaseStartsAtZeroEndsAtOneAndHasItsShapeHalfway) {
    struct Case { Ease ease; float half; };
    const Case cases[] = {
        {Ease::Linear, 0.5f}, {Ease::InQuad, 0.25f}, {Ease::OutQuad, 0.75f}, {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f},
        {Ease::InSine, 1 - std::sqrt(0.5f)}, {Ease::OutSine, std::sqrt(0.5f)}, {Ease::InOutSine, 0.5f},
        {Ease::InExpo, 1 / 32.f}, {Ease::OutExpo, 1 - 1 / 32.f}, {Ease::InOutBack, 0.5f},
        {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0) << int(c.ease);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1) << int(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5) << int(c.ease);
    }
    // The back and elastic eases leave the 0 to 1 range on the way, so for them the loop pins just
    // the two ends; the direction of the back overshoot is checked below.
    for (Ease e : {Ease::InBack, Ease::OutBack, Ease::InElastic, Ease::OutElastic}) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0) << int(e);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1) << int(e);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1) << "out-back overshoots before settling";
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "in-back pulls back first";
    // Without the clamp, 1 - (1 - t)² at t = 2 would give 0, and a frame that runs past the end
    // would throw the value back to its start.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 2), 1) << "progress is clamped";
}

TEST_F(Tweens, MoveToFollowsTheEaseAndLandsExactlyThenCallsBackOnce) {
    int done = 0;
    const TweenId id = Tween::MoveTo(tile, {1.5f, -2}, 0.5f, Ease::Linear, [&] { ++done; });
    EXPECT_TRUE(Tween::IsRunning(id));
    EXPECT_TRUE(Tween::IsTweening(tile));
    Frames(1);
    // One frame of four is a quarter of the way: 0.25 * 1.5 = 0.375 and 0.25 * -2 = -0.5.
    EXPECT_NEAR(tile->transform().position().x, 0.375f, 1e-5);
    EXPECT_NEAR(tile->transform().position().y, -0.5f, 1e-5);
    Frames(2);
    // Three frames make 0.375 s of 0.5 s, so the callback must still be waiting; the fourth frame
    // both lands and calls back.
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(tile->transform().position(), (Vector3{1.5f, -2, 0}));
    // One world unit is 100 canvas units: 300 + 150 = 450 and 533.5 - 200 = 333.5.
    EXPECT_EQ(tile->transform().rect().center(), (Vector2{450, 333.5f}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tween::IsRunning(id));
    Frames(3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tween::Busy());
}

TEST_F(Tweens, ValueAlphaScaleAndColourReachTheirExactEnds) {
    auto* image = tile->AddComponent<Image>();
    std::vector<float> coins;
    // OutQuad is 1 - (1 - t)², so the four frames at t = 0.25, 0.5, 0.75 and 1 give 18.75, 25,
    // 28.75 and 30. The start value 10 itself is not reported.
    Tween::Value(tile, 10, 30, 0.5f, Ease::OutQuad, [&](float v) { coins.push_back(v); });
    Tween::AlphaTo(tile, 0, 0.25f, Ease::Linear);
    Tween::ScaleTo(tile, 1.3f, 0.25f, Ease::OutBack);
    // A colour belongs to a component, so this tween is given the Image and not the GameObject.
    Tween::ColorTo(image, Color::FromBytes(0x3D, 0xDC, 0x84), 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(tile->transform().alpha, 0.5f);
    // A linear scale from 1 to 1.3 would be at 1.15 after half the time.
    EXPECT_GT(tile->transform().localScale, 1.15f) << "out-back runs ahead";
    Frames(3);
    // One update a frame, eased, landing on `to`.
    EXPECT_EQ(coins, (std::vector<float>{10 + 20 * 0.4375f, 25, 10 + 20 * 0.9375f, 30}));
    EXPECT_FLOAT_EQ(tile->transform().alpha, 0);
    EXPECT_FLOAT_EQ(tile->transform().localScale, 1.3f);
    EXPECT_EQ(image->color, Color::FromBytes(0x3D, 0xDC, 0x84));
    EXPECT_EQ(Tween::Count(), 0);
}

// OutBack passes 1 before it settles, so without a clamp the highest alpha seen would exceed 1.
// The last of the eight frames ends the 1 s tween, which makes 1 the least the maximum can be.
TEST_F(Tweens, AlphaStaysWithinZeroAndOneWithAnOvershootingEase) {
    tile->transform().alpha = 0;
    float highest = 0;
    Tween::AlphaTo(tile, 1, 1, Ease::OutBack);
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        highest = std::max(highest, tile->transform().alpha);
    }
    EXPECT_FLOAT_EQ(highest, 1);
}

TEST_F(Tweens, DelayedTweenReadsItsStartWhenItStarts) {
    const TweenId id = Tween::MoveAnchoredTo(tile, {100, 0}, 0.25f, Ease::Linear);
    // The delay is set after the tween is created but before any frame has run, so the whole 0.25
    // s, two frames, is spent waiting.
    Tween::SetDelay(id, 0.25f);
    Frames(1);
    tile->transform().anchoredPosition = {300, 533.5f + 40}; // moved while it waits
    Frames(1);
    EXPECT_EQ(tile->transform().anchoredPosition, (Vector2{300, 573.5f}));
    Frames(1);
    // Halfway from the moved position (300, 573.5) to (100, 0). Had the start been read when the
    // tween was created, y would be 533.5 / 2 = 266.75 instead.
    EXPECT_EQ(tile->transform().anchoredPosition, (Vector2{200, 573.5f / 2}));
    Frames(1);
    EXPECT_EQ(tile->transform().anchoredPosition, (Vector2{100, 0}));
}

TEST_F(Tweens, ShakeMovesOnlyAlongItsAxisAndReturnsExactlyToItsStart) {
    // 12.3 has no exact binary form, so adding an offset and taking it away again could miss it by
    // a rounding error. The == checks below pass only if the shake puts back the start it
    // remembered.
    const Vector2 start{12.3f, -7.25f};
    tile->transform().anchoredPosition = start;
    bool done = false, moved = false;
    Tween::ShakePosition(tile, {0.3f, 0}, 0.5f, [&] { done = true; });
    // 1/60 s is not exact in binary, so the loop waits for the callback instead of counting on
    // frame 30; the 60 frame limit keeps a shake that doesn't end from hanging the test.
    for (int i = 0; i < 60 && !done; ++i) {
        backend.Frame(1 / 60.f);
        const Vector2 now = tile->transform().anchoredPosition;
        moved = moved || now.x != start.x;
        EXPECT_EQ(now.y, start.y);
        // The strength is in world units, so 0.3 allows 30 canvas units either way; the extra
        // 0.001 is for rounding.
        EXPECT_LE(std::fabs(now.x - start.x), 30.001f);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(done);
    EXPECT_EQ(tile->transform().anchoredPosition, start);

    Tween::ShakePosition(tile, {0.3f, 0}, 0.5f);
    // Seven frames are about 0.12 s of the 0.5 s shake, so it is killed while the object is
    // displaced.
    backend.Frames(7, 1 / 60.f);
    EXPECT_NE(tile->transform().anchoredPosition, start);
    EXPECT_EQ(Tween::KillAll(tile), 1);
    EXPECT_EQ(tile->transform().anchoredPosition, start) << "a killed shake puts the object back too";
}

TEST_F(Tweens, KillStopsWhereItIsOrCompletesOnRequestAndKillAllIsPerObject) {
    GameObject* other = MakeBox("other", nullptr, {100, 100}, {10, 10});
    int completions = 0;
    const TweenId a = Tween::MoveAnchoredTo(tile, {0, 0}, 1, Ease::Linear, [&] { ++completions; });
    const TweenId b = Tween::ScaleTo(tile, 2, 1, Ease::Linear, [&] { ++completions; });
    Tween::ScaleTo(other, 3, 1, Ease::Linear);
    Frames(2);
    // Two frames of a 1 s tween leave the tile a quarter of the way along; a plain Kill must hold
    // it there and run no callback.
    const Vector2 held = tile->transform().anchoredPosition;
    EXPECT_TRUE(Tween::Kill(a));
    EXPECT_FALSE(Tween::Kill(a)) << "already gone";
    Frames(2);
    EXPECT_EQ(tile->transform().anchoredPosition, held);
    EXPECT_EQ(completions, 0);
    // The second argument asks for completion: the scale jumps from its halfway value to the end
    // value 2 and the callback runs inside Kill, with no further frame.
    EXPECT_TRUE(Tween::Kill(b, true));
    EXPECT_FLOAT_EQ(tile->transform().localScale, 2);
    EXPECT_EQ(completions, 1);
    Tween::ScaleTo(tile, 1, 1);
    // The two earlier tweens are already gone, so just the new one is counted. The other object's
    // tween isn't touched and reaches 3 after 2 + 2 + 4 = 8 frames.
    EXPECT_EQ(Tween::KillAll(tile), 1);
    EXPECT_TRUE(Tween::IsTweening(other));
    Frames(4);
    EXPECT_FLOAT_EQ(other->transform().localScale, 3);
}

TEST_F(Tweens, DestroyingTheObjectMidwayKillsItsTweensSilently) {
    int updates = 0, completions = 0;
    Tween::Value(tile, 0, 1, 1, Ease::Linear, [&](float) { ++updates; }, [&] { ++completions; });
    Tween::MoveTo(tile, {1, 1}, 1, Ease::Linear, [&] { ++completions; });
    GameObject* badge = MakeBox("badge", nullptr, {50, 50}, {10, 10});
    auto* badgeImage = badge->AddComponent<Image>();
    // This tween hangs on the Image component. Only the component is destroyed below while its
    // GameObject lives on, so it covers a different path from destroying the tile.
    Tween::ColorTo(badgeImage, Color::Red(), 1, Ease::Linear, [&] { ++completions; });
    Frames(2);
    const int updatesBefore = updates;
    GameObject::Destroy(tile);
    badge->DestroyComponent(badgeImage);
    EXPECT_FALSE(Engine::Get().IsIdle());
    Frames(1); // the destruction takes effect at the end of this frame
    Frames(10);
    EXPECT_EQ(completions, 0);
    // The tile still exists during the frame in which it is destroyed, so its tween may step once
    // more, but not after that.
    EXPECT_LE(updates, updatesBefore + 1);
    EXPECT_FALSE(Tween::Busy());
    EXPECT_TRUE(Engine::Get().IsIdle());
}

TEST_F(Tweens, ACallbackCanChainTheNextTweenWhichStartsNextFrame) {
    std::vector<float> xs;
    Tween::MoveAnchoredTo(tile, {100, 0}, 0.125f, Ease::Linear, [&] {
        // The new tween must wait for the next frame. If it also stepped in the frame that ran
        // this callback, the first x recorded would be 50 and not 100.
        Tween::MoveAnchoredTo(tile, {0, 0}, 0.25f, Ease::Linear);
    });
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        xs.push_back(tile->transform().anchoredPosition.x);
    }
    EXPECT_EQ(xs, (std::vector<float>{100, 50, 0, 0}));
}

TEST_F(Tweens, BadInputIsLoggedAndHarmless) {
    // Zero is the identifier for no tween; callers can keep it, as IsRunning and Kill work by
    // identifier.
    EXPECT_EQ(Tween::MoveTo(nullptr, {1, 1}, 1), 0u);
    EXPECT_EQ(Tween::ColorTo(static_cast<Image*>(nullptr), Color::Red(), 1), 0u);
    EXPECT_TRUE(Log::Contains("no object to tween", LogLevel::Warning));
    bool done = false;
    // A negative duration gives a warning and is then treated as an immediate finish: the end
    // value and the callback still arrive by the next frame, so code that waits for the callback
    // isn't left hanging.
    Tween::ScaleTo(tile, 2, -1, Ease::Linear, [&] { done = true; });
    EXPECT_TRUE(Log::Contains("must not be negative", LogLevel::Warning));
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(tile->transform().localScale, 2);
    EXPECT_FALSE(Tween::Kill(12345));
    // There is nothing to assert here: a delay for an unknown identifier just has to return
    // without harm.
    Tween::SetDelay(12345, 1);
}

TEST_F(Tweens, RunningTweensKeepTheFrameLoopAwake) {
    // One frame without tweens shows that the loop is idle beforehand, so the change below comes
    // from the tween alone.
    backend.Frame();
    EXPECT_TRUE(Engine::Get().IsIdle());
    Tween::ScaleTo(tile, 0.5f, 0.25f);
    EXPECT_FALSE(Engine::Get().IsIdle());
    Frames(2);
    EXPECT_TRUE(Engine::Get().IsIdle());
}
