// Opening the gameplay scene as the game's first scene: the persistent services are created once,
// the category comes from the command line, and the board starts with its sound.
#include "game/support/GameSceneFixture.h"

#include "engine/AppOptions.h"
#include "game/common/GameConfig.h"
#include "game/gameplay/CoinAnimationManager.h"
#include "game/menus/MusicManager.h"

using namespace pictavo;

namespace {
class FirstScene : public pictavo::testing::GameSceneFixture {
protected:
    void TearDown() override {
        SetAppOptions(AppOptions{});
        GameSceneFixture::TearDown();
    }
    void StartWith(const std::string& category) {
        AppOptions options;
        options.scene = "GameScene";
        options.category = category;
        SetAppOptions(options);
        Engine::LoadSceneNow("GameScene");
        backend.Frame();
        Settle();
    }
    template <class T>
    static int Count() {
        std::vector<T*> found;
        Engine::Get().PersistentRoot()->GetComponentsInChildren(found, true);
        Engine::Get().SceneRoot()->GetComponentsInChildren(found, true);
        return int(found.size());
    }
};
} // namespace

TEST_F(FirstScene, CreatesEachPersistentServiceOnceAndPlaysTheCommandLineCategory) {
    StartWith("food");
    EXPECT_EQ(LevelManager::rightAnswer, "pizza");
    EXPECT_EQ(Sounds("start"), 1); // the sound service was running before the board was set up
    ASSERT_NE(data(), nullptr);
    EXPECT_TRUE(data()->gameObject()->IsPersistent());
    EXPECT_TRUE(MusicManager::instance()->gameObject()->IsPersistent());
    EXPECT_TRUE(CoinAnimationManager::Instance()->gameObject()->IsPersistent());
    EXPECT_EQ(data()->hintsCost, GameConfig::Get().hintsCost); // with the game's tuning values

    // The next puzzle reloads the scene: nothing is created twice, and the current category stays.
    data()->currentDir = "nature";
    Reopen();
    EXPECT_EQ(LevelManager::rightAnswer, "tree");
    EXPECT_EQ(Count<DataManager>(), 1);
    EXPECT_EQ(Count<MusicManager>(), 1);
    EXPECT_EQ(Count<CoinAnimationManager>(), 1);
}

TEST_F(FirstScene, AnUnknownCategoryIsLoggedAndTheFirstIsPlayed) {
    StartWith("dinosaurs");
    EXPECT_TRUE(Log::Contains("There is no category \"dinosaurs\""));
    EXPECT_EQ(data()->currentDir, "animals");
    EXPECT_EQ(LevelManager::rightAnswer, "dog");
}

TEST_F(FirstScene, WithoutACategoryTheFirstIsPlayed) {
    StartWith("");
    EXPECT_EQ(data()->currentDir, "animals");
    EXPECT_EQ(slots().size(), 3u);
}
