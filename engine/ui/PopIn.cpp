#include "engine/ui/PopIn.h"

#include "engine/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Motion.h"

namespace pictavo {

PopIn* PopIn::Attach(GameObject* popup, GameObject* card, Image* backdrop) {
    // Given at once: a popup made outside a scene build is already active and opens right here.
    return popup->AddComponent<PopIn>(card ? card : popup, backdrop);
}

void PopIn::OnEnable() {
    for (TweenId id : tweens_) Tween::Kill(id);
    tweens_.clear();
    if (backdrop && !backdropColor_) backdropColor_ = backdrop->color;
    Settle();
    if (Motion::Reduced()) return;
    GameObject* target = card ? card : gameObject();
    if (const Animation::Clip* clip = Animation::FindClip("PopupIn")) tweens_ = Animation::Run(*clip, *target);
    if (backdrop) {
        backdrop->color = backdropColor_->WithAlpha(0);
        tweens_.push_back(Tween::ColorTo(backdrop, *backdropColor_, kDuration, Ease::OutQuad));
    }
}

// Closed halfway through its opening, a popup opens afresh next time rather than from where it stopped.
void PopIn::OnDisable() {
    for (TweenId id : tweens_) Tween::Kill(id);
    tweens_.clear();
    Settle();
}

void PopIn::Settle() {
    GameObject* target = card ? card : gameObject();
    target->transform().alpha = 1;
    target->transform().localScale = 1;
    if (backdrop && backdropColor_) backdrop->color = *backdropColor_;
}

} // namespace pictavo
