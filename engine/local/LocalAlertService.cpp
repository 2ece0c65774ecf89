#include "engine/local/LocalAlertService.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/local/LocalPalette.h"
#include "engine/local/LocalTexts.h"
#include "engine/ui/PopIn.h"
#include "engine/ui/Widgets.h"

namespace pictavo {

void LocalAlertService::ShowAlert(const std::string& title, const std::string& message) {
    Log::Info("Alert: " + title + " — " + message);
    auto* overlay = ui::Overlay("Alert");
    Image* backdrop = ui::Backdrop(overlay, "Backdrop", Color(0, 0, 0, 0.45f));
    auto* card = ui::Card(overlay, "Card", {480, 300}, local::colors::Paper);
    auto* heading = ui::Label(card->gameObject(), "Title", title, 30, local::colors::Ink, FontStyle::Bold);
    heading->transform().Place({0.5f, 1}, {0, -58}, {420, 56});
    auto* body = ui::Label(card->gameObject(), "Message", message, 24, local::colors::Muted, FontStyle::Regular);
    body->transform().Place({0.5f, 0.5f}, {0, 12}, {420, 90});
    auto* separator = GameObject::Create("Line", card->gameObject());
    separator->transform().Place({0.5f, 0}, {0, 86}, {480, 2});
    separator->AddComponent<Image>()->color = local::colors::Line;
    auto* ok = ui::PillButton(card->gameObject(), "AlertOK", LocalTexts::Get("ok_button", "OK"), local::colors::Paper,
                              local::colors::Action);
    ok->transform().Place({0.5f, 0}, {0, 42}, {440, 70});
    ok->onClick.Add([overlay] { GameObject::Destroy(overlay); });
    ui::KeyScope(overlay, ok, ok);
    PopIn::Attach(overlay, card->gameObject(), backdrop);
}

int LocalAlertService::Open() {
    int open = 0;
    for (const auto& child : Engine::Get().PersistentRoot()->children())
        if (child->name == "Alert" && !child->IsDestroyed()) ++open;
    return open;
}

} // namespace pictavo
