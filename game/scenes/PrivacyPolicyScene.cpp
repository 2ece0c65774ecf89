// "PrivacyPolicy": the gate the game opens on. The logo, a short friendly text with a "View" link to
// the privacy policy, and a big gold accept button; the panel shows only until it is accepted.
#include "game/common/GameConfig.h"
#include "game/menus/PrivacyPolicyManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/PersistentServices.h"
#include "game/scenes/SceneWiring.h"

#include "engine/Engine.h"
#include "engine/ui/GrowWithText.h"

namespace pictavo {
namespace {
using namespace ui;
using gamescene::Wire;

GameObject* BuildCard(GameObject* panel) {
    GameObject* card = Panel(panel, "Card");
    // Tall enough for the longer languages' notice at a large text size; it grows downwards, under
    // the logo.
    Place(card, {0.5f, 0.5f}, {0, -10}, {520, 420});
    // At 150 % the title takes two lines and the German notice eight: the card is 745 tall, the
    // logo above and the accept button below move apart to leave it the room.
    GrowWithText::On(card, {0, 1.55f});
    Text* title = KeyLabel(card, "Title", ElementType::privacy_title, 34, colors::TextDark);
    Place(title->gameObject(), {0.5f, 1}, {0, -52}, {470, 56});
    GrowWithText::On(title->gameObject(), {0, 1.5f}, {0, 1.04f});
    Text* info = KeyLabel(card, "InfoText", ElementType::info_text, 25, colors::TextDark, FontStyle::Regular);
    Place(info->gameObject(), {0.5f, 1}, {0, -95}, {460, 230}, {0.5f, 1});
    info->alignment = TextAnchor::UpperCenter; // under the title, however many lines it takes
    GrowWithText::On(info->gameObject(), {0, 1.4f}, {0, 1.28f});
    info->lineSpacing = 1.1f;
    return card;
}

void BuildPrivacyPolicy() {
    EnsurePersistentServices();
    GameObject* root = ScreenRoot();
    auto* manager = GameObject::Create("PrivacyManager", root)->AddComponent<PrivacyPolicyManager>();
    manager->PrivacyURL = GameConfig::Get().privacyUrl;

    GameObject* panel = GameObject::Create("PrivacyPolicy", root);
    Stretch(panel);
    Image* logo = Icon(panel, "Logo", "logo.png", {440, 131});
    Place(logo->gameObject(), {0.5f, 0.5f}, {0, 310}, {440, 131});
    GrowWithText::On(logo->gameObject(), {0, 0}, {0, 0.84f});
    GameObject* card = BuildCard(panel);

    Button* view = KeyButton(card, "ViewButton", ElementType::view_button, 28, Color::Clear(), colors::Violet);
    Place(view->gameObject(), {0.5f, 0}, {0, 48}, {240, 64});
    GrowWithText::On(view->gameObject(), {0.3f, 1}, {0, 0.5f});
    Wire(manager->viewPrivacyPolicy, view, "PrivacyPolicyManager.viewPrivacyPolicy");

    Button* accept = KeyButton(panel, "AcceptButton", ElementType::gdpr_consent_button, 36, colors::Gold,
                               colors::TextDark, true);
    Place(accept->gameObject(), {0.5f, 0.5f}, {0, -290}, {420, 104});
    GrowWithText::On(accept->gameObject(), {0, 0.5f}, {0, 1.21f});
    Wire(manager->acceptPrivacy, accept, "PrivacyPolicyManager.acceptPrivacy");
    KeyScope(panel, accept);

    Wire(manager->PrivacyPolicy, panel, "PrivacyPolicyManager.PrivacyPolicy");
    panel->SetActive(false);
}
} // namespace

void RegisterPrivacyPolicyScene() { Engine::RegisterScene("PrivacyPolicy", BuildPrivacyPolicy); }

} // namespace pictavo
