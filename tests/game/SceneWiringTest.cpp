// Scene wiring: a reference a scene builder hands a component as null is an error line naming the
// scene and the field, and fails the test that opened the scene; every scene of the game is wired
// whole.
#include "game/scenes/SceneWiring.h"

#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/gameplay/UIManager.h"
#include "game/scenes/GameScenes.h"
#include "support/EngineFixture.h"

#include <array>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

using namespace pictavo;

namespace {
class SceneWiring : public pictavo::testing::EngineFixture {};

// A builder whose label and one of two buttons came back null.
struct Probe {
    Text* label = nullptr;
    std::array<GameObject*, 2> buttons{};
};

TEST_F(SceneWiring, AReferenceWiredToNothingNamesTheSceneAndTheFieldAndFailsTheTest) {
    static Probe probe;
    static GameObject* button = nullptr;
    Engine::RegisterScene("Slipped", [] {
        button = GameObject::Create("Button");
        gamescene::Wire(probe.label, static_cast<Text*>(nullptr), "Probe.label");
        gamescene::Wire(probe.buttons, {button, nullptr}, "Probe.buttons");
    });
    Engine::LoadSceneNow("Slipped");
    EXPECT_TRUE(Log::Contains("Scene \"Slipped\": Probe.label is wired to nothing", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("Scene \"Slipped\": Probe.buttons[1] is wired to nothing", LogLevel::Error));
    EXPECT_FALSE(Log::Contains("Probe.buttons[0]"));
    EXPECT_EQ(probe.buttons[0], button);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(&failures);
        pictavo::testing::ExpectEveryReferenceWired();
    }
    ASSERT_EQ(failures.size(), 2);
    EXPECT_THAT(failures.GetTestPartResult(0).message(), ::testing::HasSubstr("Probe.label"));
    EXPECT_THAT(failures.GetTestPartResult(1).message(), ::testing::HasSubstr("Probe.buttons[1]"));
    Log::ClearTail(); // seen: the fixture would fail this test on them too
}

TEST_F(SceneWiring, EveryGameSceneIsWiredWhole) {
    RegisterGameScenes();
    for (const std::string& scene : StaticBehaviors::BuildScenes()) {
        Engine::LoadSceneNow(scene);
        backend.Frame();
        EXPECT_FALSE(Log::Contains(gamescene::kUnwired)) << scene;
    }
    ASSERT_NE(UIManager::Instance(), nullptr) << "the gameplay scene was built";
}
} // namespace
