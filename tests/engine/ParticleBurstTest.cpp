// The confetti burst: pieces start at the object's centre, fly and fall, fade, are drawn in the
// listed colours, and keep the frame loop awake only while alive.
#include "engine/ui/ParticleBurst.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using pictavo::testing::MakeBox;
using Call = HeadlessRenderer::DrawCall;

namespace {
// The tests below count on the one-second lifetime: 0.8 s after Play a piece is fading, 1.01 s
// after it the piece is gone.
class Confetti : public pictavo::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        burst = MakeBox("confetti", nullptr, {300, 500}, {10, 10})->AddComponent<ParticleBurst>();
        burst->count = 30;
        burst->lifetime = 1;
        burst->colors = {Color::Red(), Color::FromBytes(0x3D, 0xDC, 0x84)};
        backend.Frame();
    }
    ParticleBurst* burst = nullptr;
};
} // namespace

TEST_F(Confetti, PiecesStartAtTheCentreInTheListedColoursAndAreDrawn) {
    burst->Play();
    ASSERT_EQ(burst->particles().size(), 30u);
    // No frame runs between Play and Draw, so no piece has moved and all 30 still share the
    // centre.
    backend.Draw();
    ASSERT_EQ(backend.renderer.calls.size(), 30u);
    for (const Call& call : backend.renderer.calls) {
        EXPECT_EQ(call.kind, Call::Fill);
        EXPECT_TRUE(call.color == Color::Red() || call.color == Color::FromBytes(0x3D, 0xDC, 0x84));
        // Centred on canvas (300, 500): pixels (300, 567).
        EXPECT_NEAR(call.rect.center().x, 300, 1e-3);
        // Canvas y grows upwards and pixel y downwards, so on a canvas 1067 high the centre lies
        // at 1067 - 500 = 567.
        EXPECT_NEAR(call.rect.center().y, 567, 1e-3);
    }
    auto sprite = std::make_shared<Texture>();
    sprite->path = "star.png";
    // Set after Play, yet pieces already in flight use it: the sprite is looked up when drawing,
    // not when a piece starts.
    burst->sprite = sprite;
    backend.Draw();
    EXPECT_EQ(backend.renderer.calls[0].kind, Call::Texture);
    EXPECT_EQ(backend.renderer.calls[0].what, "star.png");
}

TEST_F(Confetti, PiecesFlyOutwardsFallUnderGravityAndFade) {
    // Equal minimum and maximum leave no spread in angle or speed, so piece 0 can stand for the
    // whole burst.
    burst->angleMin = burst->angleMax = 90; // straight up
    burst->speedMin = burst->speedMax = 600;
    burst->Play();
    std::vector<float> heights;
    // Fifty frames of 0.01 s cover 0.5 s. Without drag the top comes at 600 / 1500 = 0.4 s, and
    // drag only brings it sooner, so the turn falls inside the loop.
    for (int i = 0; i < 50; ++i) {
        backend.Frame(0.01f);
        heights.push_back(burst->particles()[0].position.y);
    }
    const auto peak = std::max_element(heights.begin(), heights.end());
    EXPECT_GT(*peak, 60); // 600²/(2 × 1500) = 120 without air drag
    EXPECT_NE(peak, heights.begin());
    EXPECT_LT(heights.back(), *peak) << "gravity brings it down";
    // Piece positions are relative to the burst's centre: x stays near 0 although the object is at
    // canvas x 300.
    EXPECT_NEAR(burst->particles()[0].position.x, 0, 1e-3);

    backend.Frame(0.3f); // past 0.6 of every life: fading
    backend.Draw();
    for (const Call& call : backend.renderer.calls) EXPECT_LT(call.color.a, 1);
}

TEST_F(Confetti, AnimatesOnlyWhileAlive) {
    EXPECT_TRUE(Engine::Get().IsIdle());
    burst->Play();
    EXPECT_TRUE(burst->IsAnimating());
    EXPECT_FALSE(Engine::Get().IsIdle());
    backend.Seconds(0.5f);
    // At 0.5 s the first pieces are still alive and Play adds to them. The 1.01 s that follow
    // outlast both bursts, since the second one started last.
    burst->Play(); // a second burst overlaps the first
    EXPECT_GT(burst->particles().size(), 30u);
    backend.Seconds(1.01f);
    EXPECT_FALSE(burst->IsAnimating());
    EXPECT_TRUE(Engine::Get().IsIdle());
    backend.Draw();
    EXPECT_TRUE(backend.renderer.calls.empty());
}

TEST_F(Confetti, BadSettingsAreLoggedAndCapped) {
    burst->count = 0;
    burst->Play();
    EXPECT_FALSE(burst->IsAnimating());
    EXPECT_TRUE(Log::Contains("count and lifetime must be positive", LogLevel::Warning));
    // The refused Play left no pieces behind, so the count checked next is the cap itself: 5000 is
    // cut to 1000. With the colour list emptied, pieces fall back to white.
    burst->count = 5000;
    burst->colors.clear();
    burst->Play();
    EXPECT_EQ(int(burst->particles().size()), ParticleBurst::kMaxParticles);
    EXPECT_EQ(burst->particles()[0].color, Color::White());
    EXPECT_TRUE(Log::Contains("at most 1000 pieces", LogLevel::Warning));
}
