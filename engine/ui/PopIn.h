#pragma once
// The one way every popup and panel opens: each time its object turns active the card grows from
// 0.9 to 1 and fades in (the shared "PopupIn" clip, 0.2 s) while the backdrop darkens to its colour
// over the same time. With reduced motion both are simply there.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Tween.h"

#include <optional>
#include <vector>

namespace pictavo {

class Image;

class PopIn : public Component {
public:
    static constexpr float kDuration = 0.2f;

    explicit PopIn(GameObject* card = nullptr, Image* backdrop = nullptr) : card(card), backdrop(backdrop) {}

    // Both point into this object's subtree; the card may be the object itself.
    GameObject* card = nullptr;
    Image* backdrop = nullptr;

    // Adds the pop-in to `popup` (the object that is shown and hidden).
    static PopIn* Attach(GameObject* popup, GameObject* card, Image* backdrop = nullptr);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Settle(); // the card and the backdrop as they stand when open
    std::vector<TweenId> tweens_;
    std::optional<Color> backdropColor_; // what the backdrop fades to, read the first time it opens
};

} // namespace pictavo
