// Scene loading by name and by build index: the load happens at the end of the frame, and an
// unknown name or index is logged and leaves the scene in view.
#include "support/EngineFixture.h"

#include "game/common/StaticBehaviors.h"

using namespace pictavo;

namespace {
class LoadSceneTest : public pictavo::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const auto& name : StaticBehaviors::BuildScenes())
            Engine::RegisterScene(name, [name] { GameObject::Create("Root of " + name); });
        // Switches at once, unlike StaticBehaviors::LoadScene, which the tests follow with a
        // frame.
        Engine::LoadSceneNow("PrivacyPolicy");
    }
};
} // namespace

TEST_F(LoadSceneTest, TheBuildOrderOpensOnThePrivacyGate) {
    EXPECT_EQ(StaticBehaviors::BuildScenes(),
              (std::vector<std::string>{"PrivacyPolicy", "StartMenu", "PuzzlesScene", "GameScene"}));
}

TEST_F(LoadSceneTest, ByNameAndByIndexTheSceneChangesAtTheEndOfTheFrame) {
    StaticBehaviors::LoadScene("PuzzlesScene");
    EXPECT_EQ(Engine::ActiveSceneName(), "PrivacyPolicy");
    backend.Frame();
    EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    // The active name alone would not prove that the content was built; the root object does.
    EXPECT_NE(Engine::Get().SceneRoot()->Find("Root of PuzzlesScene"), nullptr);

    for (int index = 0; index < 4; ++index) {
        StaticBehaviors::LoadScene(index);
        backend.Frame();
        EXPECT_EQ(Engine::ActiveSceneName(), StaticBehaviors::BuildScenes()[size_t(index)]);
    }
}

TEST_F(LoadSceneTest, AnUnknownSceneOrIndexIsLoggedAndNothingChanges) {
    // Valid indices are 0 to 3, so -1 and 4 sit just outside either end.
    for (int index : {-1, 4, 100}) {
        StaticBehaviors::LoadScene(index);
        backend.Frame();
        EXPECT_EQ(Engine::ActiveSceneName(), "PrivacyPolicy");
    }
    // Counted before the unknown name is tried, as that logs the same words and would make it 4.
    EXPECT_EQ(Log::Count("couldn't be loaded"), 3);
    StaticBehaviors::LoadScene("NoSuchScene");
    backend.Frame();
    EXPECT_EQ(Engine::ActiveSceneName(), "PrivacyPolicy");
    EXPECT_TRUE(Log::Contains("Scene 'NoSuchScene' couldn't be loaded", LogLevel::Error));
}
