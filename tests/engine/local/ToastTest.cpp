#include "engine/local/Toast.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace pictavo {
namespace {

class ToastTest : public testing::EngineFixture {};

TEST_F(ToastTest, MessagesShowOneAfterTheOtherAndThenTheStripGoes) {
    Toast::Show("first", 1);
    Toast::Show("second", 2);
    backend.Frame();
    EXPECT_EQ(Toast::Current(), "first");
    EXPECT_FALSE(Engine::Get().IsIdle());
    backend.Seconds(1.05f);
    EXPECT_EQ(Toast::Current(), "second");
    backend.Seconds(2.05f);
    EXPECT_EQ(Toast::Current(), "");
    EXPECT_FALSE(Engine::Get().PersistentRoot()->FindDeep("Toast")->activeSelf());
    EXPECT_TRUE(Engine::Get().IsIdle());
    EXPECT_TRUE(Log::Contains("Toast: first"));
}

TEST_F(ToastTest, DrawsAboveWhatWasShownBeforeAndWhatOpensWhileItShows) {
    auto* earlier = GameObject::Create("Earlier", Engine::Get().PersistentRoot());
    Toast::Show("hello");
    backend.Frame();
    EXPECT_EQ(Engine::Get().PersistentRoot()->children().back()->name, "Toast");
    backend.Draw();
    EXPECT_EQ(backend.renderer.calls.back().what, "hello");
    (void)earlier;

    GameObject::Create("RatingPrompt", Engine::Get().PersistentRoot()); // opens over the notice
    backend.Frame();
    EXPECT_EQ(Engine::Get().PersistentRoot()->children().back()->name, "Toast");
}

TEST_F(ToastTest, AResetWorldGetsANewStrip) {
    Toast::Show("before", 10);
    Engine::Get().Reset();
    EXPECT_EQ(Toast::Current(), "");
    Toast::Show("after", 1);
    EXPECT_EQ(Toast::Current(), "after");
}

} // namespace
} // namespace pictavo
