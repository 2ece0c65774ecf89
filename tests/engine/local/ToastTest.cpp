/*
 * Exercises the strip that shows short notices one at a time, each for its own number of seconds.
 * Show queues a message, frames move the queue along, and Current gives the text that is up, or an
 * empty string when there is none. The strip is an object under the persistent root, kept last
 * among the children so it draws on top, and moved clear of buttons.
 */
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
    // Each wait is 0.05 s longer than the message's own time, 1 s and then 2 s, so the check does
    // not fall right on the change.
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

// Where the strip shows and where a panel's buttons sit, in canvas units.
Rect StripRect() { return Engine::Get().PersistentRoot()->FindDeep("Toast")->transform().VisualRect(); }
GameObject* ButtonAt(const std::string& name, float y, Vector2 size = {240, 72}) {
    auto* go = GameObject::Create(name, Engine::Get().PersistentRoot());
    go->AddComponent<Button>();
    go->transform().Place({0.5f, 0}, {0, y}, size);
    return go;
}

TEST_F(ToastTest, TheStripKeepsToTheBottomWhereNoButtonIsThere) {
    // At 700 the button is well above the strip, so the strip stays at its usual height of 150.
    ButtonAt("High", 700);
    Toast::Show("hello");
    backend.Frame();
    EXPECT_NEAR(StripRect().y, 150, 0.5f);
}

// A share panel's Back button low on a short screen, there when the notice comes or back after the
// capture hid it: the strip leaves it, and every other button, uncovered.
TEST_F(ToastTest, TheStripCoversNoButton) {
    struct Case { const char* name; bool buttonFirst; };
    for (const Case c : {Case{"button already shown", true}, Case{"button back after the notice", false}}) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        GameObject* back = c.buttonFirst ? ButtonAt("Back", 209) : nullptr;
        GameObject* share = c.buttonFirst ? ButtonAt("Share", 297, {360, 92}) : nullptr;
        Toast::Show("Screenshot saved; message copied");
        backend.Frame();
        if (!c.buttonFirst) {
            back = ButtonAt("Back", 209);
            share = ButtonAt("Share", 297, {360, 92});
            // The earlier frame placed the strip with no buttons about; it takes another frame to
            // notice them and move.
            backend.Frame();
        }
        ASSERT_EQ(Toast::Current(), "Screenshot saved; message copied");
        for (GameObject* button : {back, share}) {
            const Rect covered = StripRect().Intersect(button->transform().VisualRect());
            EXPECT_EQ(covered.width * covered.height, 0) << button->name;
        }
        const Rect strip = StripRect();
        // Without these bounds a strip pushed off the screen would pass as covering no button.
        EXPECT_GE(strip.y, 0);
        EXPECT_LE(strip.y + strip.height, Engine::Get().CanvasSize().y) << "on the screen";
    }
}

TEST_F(ToastTest, AResetWorldGetsANewStrip) {
    Toast::Show("before", 10);
    // The first message had 10 s to run. Reset drops it together with its strip, so the next Show
    // must build a new one and not wait behind the old text.
    Engine::Get().Reset();
    EXPECT_EQ(Toast::Current(), "");
    Toast::Show("after", 1);
    EXPECT_EQ(Toast::Current(), "after");
}

} // namespace
} // namespace pictavo
