// Named clips and animator parameters: the built-in looks end exactly where they should, a new clip
// stops the old one, game code adds its own clips, and the pressed parameter springs back.
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using pictavo::testing::MakeBox;

namespace {
constexpr float kDt = 0.01f;

class Clips : public pictavo::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tile = MakeBox("tile", nullptr, {300, 300}, {60, 85});
        anim = tile->AddComponent<Animation>();
    }
    void Run(float seconds) { backend.Seconds(seconds, kDt); }
    float Alpha() const { return tile->transform().alpha; }
    float Scale() const { return tile->transform().localScale; }
    GameObject* tile = nullptr;
    Animation* anim = nullptr;
};
} // namespace

TEST_F(Clips, BuiltInClipsStartAndEndWhereTheGameLooksExpectThem) {
    struct Case {
        const char* clip;
        float alphaBefore, scaleBefore; // the object before playing
        float alphaAtStart, scaleAtStart; // right after Play
        float duration;
        float alphaAtEnd, scaleAtEnd;
    };
    const Case cases[] = {
        {"FadeIn", 1, 1, 0, 0.6f, 0.2f, 1, 1},
        {"FadeOut", 1, 1, 1, 1, 0.15f, 0, 0.6f},
        {"FieldFadeIn", 0, 1, 0, 1.3f, 0.15f, 1, 1},
        {"FieldFadeOut", 1, 1, 1, 1, 0.1f, 0, 1},
        {"PopupIn", 1, 1, 0, 0.9f, 0.2f, 1, 1},
        {"PopupOut", 1, 1, 1, 1, 0.15f, 0, 0.9f},
        {"PressIn", 1, 1, 1, 1, 0.08f, 1, 0.94f},
        {"PressOut", 1, 0.94f, 1, 0.94f, 0.25f, 1, 1},
    };
    for (const Case& c : cases) {
        tile->transform().alpha = c.alphaBefore;
        tile->transform().localScale = c.scaleBefore;
        ASSERT_TRUE(anim->Play(c.clip));
        EXPECT_FLOAT_EQ(Alpha(), c.alphaAtStart) << c.clip;
        EXPECT_FLOAT_EQ(Scale(), c.scaleAtStart) << c.clip;
        EXPECT_TRUE(anim->IsPlaying(c.clip));
        Run(c.duration - 2 * kDt);
        EXPECT_TRUE(anim->IsPlaying()) << c.clip << " ended early";
        Run(2 * kDt);
        EXPECT_FALSE(anim->IsPlaying()) << c.clip << " runs too long";
        EXPECT_FLOAT_EQ(Alpha(), c.alphaAtEnd) << c.clip;
        EXPECT_FLOAT_EQ(Scale(), c.scaleAtEnd) << c.clip;
    }
}

TEST_F(Clips, FadeInOvershootsOnItsWayAsOutBackDoes) {
    anim->Play("FadeIn");
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        backend.Frame(kDt);
        largest = std::max(largest, Scale());
    }
    EXPECT_GT(largest, 1.02f);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(Clips, PlayingAnotherClipStopsTheFirstWhereItIs) {
    anim->Play("FadeIn");
    Run(0.1f);
    const float scaleMidway = Scale();
    anim->Play("FadeOut");
    EXPECT_TRUE(anim->IsPlaying("FadeOut"));
    EXPECT_FALSE(anim->IsPlaying("FadeIn"));
    backend.Frame(kDt);
    EXPECT_LT(Scale(), scaleMidway) << "FadeOut starts from where FadeIn was";
    Run(0.15f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FLOAT_EQ(Scale(), 0.6f);
    anim->Play("PressIn");
    anim->Stop();
    Run(0.1f);
    EXPECT_FLOAT_EQ(Scale(), 0.6f);
}

TEST_F(Clips, GameCodeAddsClipsForOneObjectOrForAll) {
    int hops = 0;
    anim->AddClip("Hop", [&](GameObject& o) {
        ++hops;
        Tween::MoveAnchoredTo(&o, o.transform().anchoredPosition + Vector2{0, 20}, 0.1f);
    });
    Animation::RegisterClip("Glow", [](GameObject& o) { Tween::AlphaTo(&o, 0.5f, 0.1f); });
    EXPECT_TRUE(anim->Play("Hop"));
    EXPECT_EQ(hops, 1);
    Run(0.1f);
    EXPECT_FLOAT_EQ(tile->transform().anchoredPosition.y, 320);

    auto* otherAnim = MakeBox("other", nullptr, {0, 0}, {1, 1})->AddComponent<Animation>();
    EXPECT_TRUE(otherAnim->Play("Glow"));
    EXPECT_FALSE(otherAnim->Play("Hop")) << "Hop belongs to the tile";
    EXPECT_TRUE(Log::Contains("no clip named 'Hop'", LogLevel::Warning));
    Run(0.1f);
    EXPECT_FLOAT_EQ(otherAnim->transform().alpha, 0.5f);
}

TEST_F(Clips, UnknownClipIsLoggedAndChangesNothing) {
    anim->Play("FadeIn");
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_TRUE(anim->IsPlaying("FadeIn"));
    EXPECT_TRUE(Log::Contains("no clip named 'Nope'", LogLevel::Warning));
}

TEST_F(Clips, PlayOnEnableRunsEachTimeTheObjectTurnsActive) {
    anim->playOnEnable = "PopupIn";
    tile->SetActive(false);
    tile->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("PopupIn"));
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Run(0.2f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(Clips, PressedParameterScalesDownAndSpringsBack) {
    auto* animator = tile->AddComponent<Animator>();
    EXPECT_FALSE(animator->GetBool("isPressed"));
    animator->SetBool("isPressed", true);
    EXPECT_TRUE(animator->IsInTransition());
    Run(0.08f);
    EXPECT_FLOAT_EQ(Scale(), 0.94f);
    animator->SetBool("isPressed", false);
    float largest = 0;
    for (int i = 0; i < 25; ++i) {
        backend.Frame(kDt);
        largest = std::max(largest, Scale());
    }
    EXPECT_GT(largest, 1) << "a spring passes its rest point";
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(animator->IsInTransition());

    animator->SetBool("isPressed", true);
    backend.Frame(kDt);
    animator->SetBool("isPressed", false); // released at once: the press stops, the spring runs
    Run(0.25f);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(Clips, AnimatorParametersAreDeclaredAndUnknownOnesLogged) {
    auto* animator = tile->AddComponent<Animator>();
    int shown = 0, hidden = 0;
    animator->AddBool("isOpen", [&](GameObject&) { ++shown; }, [&](GameObject&) { ++hidden; });
    animator->SetBool("isOpen", true);
    animator->SetBool("isOpen", true); // no change: nothing plays
    animator->SetBool("isOpen", false);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    animator->SetBool("isShiny", true);
    EXPECT_FALSE(animator->GetBool("isShiny"));
    EXPECT_FALSE(animator->HasParameter("isShiny"));
    EXPECT_TRUE(Log::Contains("no parameter 'isShiny'", LogLevel::Warning));
}
