// "PrivacyPolicy": the gate the game opens on. The logo, a short friendly text with a "View" link to
// the privacy policy, and a big gold accept button; the panel shows only until it is accepted.
#include "game/common/GameConfig.h"
#include "game/menus/PrivacyPolicyManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/PersistentServices.h"
#include "game/scenes/SceneWiring.h"

#include "engine/Engine.h"

namespace pictavo {
namespace {
using namespace ui;
using gamescene::Wire;

GameObject* BuildCard(GameObject* panel) {
    GameObject* card = Panel(panel, "Card");
    // Tall enough for the longer languages' notice at a large text size; it grows downwards, under
    // the logo.
    Place(card, {0.5f, 0.5f}, {0, -10}, {520, 420});
    Text* title = KeyLabel(card, "Title", ElementType::privacy_title, 34, colors::TextDark);
    Place(title->gameObject(), {0.5f, 1}, {0, -52}, {470, 56});
    Text* info = KeyLabel(card, "InfoText", ElementType::info_text, 25, colors::TextDark, FontStyle::Regular);
    Place(info->gameObject(), {0.5f, 0.5f}, {0, 0}, {460, 230});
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
    GameObject* card = BuildCard(panel);

    Button* view = KeyButton(card, "ViewButton", ElementType::view_button, 28, Color::Clear(), colors::Violet);
    Place(view->gameObject(), {0.5f, 0}, {0, 48}, {240, 64});
    Wire(manager->viewPrivacyPolicy, view, "PrivacyPolicyManager.viewPrivacyPolicy");

    Button* accept = KeyButton(panel, "AcceptButton", ElementType::gdpr_consent_button, 36, colors::Gold,
                               colors::TextDark, true);
    Place(accept->gameObject(), {0.5f, 0.5f}, {0, -290}, {420, 104});
    Wire(manager->acceptPrivacy, accept, "PrivacyPolicyManager.acceptPrivacy");
    KeyScope(panel, accept);

    Wire(manager->PrivacyPolicy, panel, "PrivacyPolicyManager.PrivacyPolicy");
    panel->SetActive(false);
}
} // namespace

void RegisterPrivacyPolicyScene() { Engine::RegisterScene("PrivacyPolicy", BuildPrivacyPolicy); }

} // namespace pictavo
