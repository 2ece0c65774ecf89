/*
 * Opens alerts through the service, presses their OK buttons and counts what is left with the
 * static Open(). Each alert is an object of its own under the persistent root, and a press removes
 * it by the end of the next frame, which is why a frame runs before each count.
 */
#include "engine/local/LocalAlertService.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace pictavo {
namespace {

class LocalAlertServiceTest : public testing::EngineFixture {
protected:
    LocalAlertService alert;
};

TEST_F(LocalAlertServiceTest, ShowsTitleAndMessageUntilOkIsTapped) {
    alert.ShowAlert("Error loading Ad", "Can't load Ad");
    backend.Frame();
    ASSERT_EQ(LocalAlertService::Open(), 1);
    auto* root = Engine::Get().PersistentRoot()->FindDeep("Alert");
    EXPECT_EQ(root->FindDeep("Title")->GetComponent<Text>()->text, "Error loading Ad");
    EXPECT_EQ(root->FindDeep("Message")->GetComponent<Text>()->text, "Can't load Ad");
    // The renderer records text only when something is drawn, so the calls are searched after
    // Draw.
    backend.Draw();
    bool drewTitle = false;
    for (const auto& call : backend.renderer.calls) drewTitle = drewTitle || call.what == "Error loading Ad";
    EXPECT_TRUE(drewTitle);
    root->FindDeep("AlertOK")->GetComponent<Button>()->Click();
    backend.Frame();
    EXPECT_EQ(LocalAlertService::Open(), 0);
}

TEST_F(LocalAlertServiceTest, ASecondAlertStacksOnTopAndEachClosesOnItsOwn) {
    alert.ShowAlert("First", "one");
    alert.ShowAlert("Second", "two");
    backend.Frame();
    EXPECT_EQ(LocalAlertService::Open(), 2);
    // The newest alert is the last child, which is drawn on top. This is a reference to the live
    // list, so back() must be used before the frame that removes the alert.
    auto& children = Engine::Get().PersistentRoot()->children();
    EXPECT_EQ(children.back()->FindDeep("Title")->GetComponent<Text>()->text, "Second");
    children.back()->FindDeep("AlertOK")->GetComponent<Button>()->Click();
    backend.Frame();
    ASSERT_EQ(LocalAlertService::Open(), 1);
    EXPECT_EQ(Engine::Get().PersistentRoot()->FindDeep("Alert")->FindDeep("Title")->GetComponent<Text>()->text, "First");
}

} // namespace
} // namespace pictavo
