// The two small button components: the pressed look (animator bool "isPressed") and the click sound.
#include "support/MenuFixture.h"

#include "engine/ui/Animator.h"
#include "game/menus/ButtonAnim.h"
#include "game/menus/ButtonClick.h"
#include "game/scenes/PersistentServices.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class ButtonFeedbackTest : public MenuFixture {
protected:
    GameObject* MakeButton() {
        Engine::RegisterScene("Buttons", [] {
            EnsurePersistentServices();
            auto* go = GameObject::Create("Pressable");
            go->transform().Place({0.5f, 0.5f}, {0, 0}, {200, 100});
            go->AddComponent<Image>();
            go->AddComponent<Button>();
            go->AddComponent<Animator>();
            go->AddComponent<ButtonAnim>();
            go->AddComponent<ButtonClick>();
        });
        Boot("Buttons");
        return MustFind("Pressable");
    }
};
} // namespace

TEST_F(ButtonFeedbackTest, IsPressedFollowsThePointerAndStartsFalse) {
    GameObject* go = MakeButton();
    auto* animator = go->GetComponent<Animator>();
    EXPECT_FALSE(animator->GetBool("isPressed"));
    const Vector2 centre = go->transform().VisualRect().center();
    const Engine& e = Engine::Get();
    const Vector2 px{centre.x * e.CanvasScale(), (e.CanvasSize().y - centre.y) * e.CanvasScale()};
    Engine::Get().PointerDown(px);
    backend.Frame();
    EXPECT_TRUE(animator->GetBool("isPressed"));
    Engine::Get().PointerUp(px);
    backend.Frame();
    EXPECT_FALSE(animator->GetBool("isPressed"));

    animator->SetBool("isPressed", true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(animator->GetBool("isPressed")) << "enabling resets it";
}

TEST_F(ButtonFeedbackTest, EveryClickPlaysBlupOnce) {
    GameObject* go = MakeButton();
    Tap(go);
    Click(go);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"blup", "blup"}));
    EXPECT_EQ(go->GetComponent<ButtonClick>()->myButton, go->GetComponent<Button>());
}
