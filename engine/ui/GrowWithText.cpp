#include "engine/ui/GrowWithText.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace pictavo {

GrowWithText* GrowWithText::On(GameObject* object, Vector2 grow, Vector2 spread) {
    auto* g = object->AddComponent<GrowWithText>();
    g->grow = grow;
    g->spread = spread;
    return g;
}

namespace {
// A layout group writes back the size it measured, which may differ from ours by a rounding: only
// a real change is a new design (else the growth would compound frame after frame).
bool Changed(Vector2 now, Vector2 set) { return std::abs(now.x - set.x) > 0.01f || std::abs(now.y - set.y) > 0.01f; }
} // namespace

void GrowWithText::Apply() {
    RectTransform& t = transform();
    // Each on its own: a layout group places its children anew every frame, keeping their size.
    if (!captured_ || Changed(t.sizeDelta, setSize_)) size_ = t.sizeDelta;
    if (!captured_ || Changed(t.anchoredPosition, setPosition_)) position_ = t.anchoredPosition;
    captured_ = true;
    const float extra = Text::Scale() - 1;
    const bool pointX = t.anchorMin.x == t.anchorMax.x, pointY = t.anchorMin.y == t.anchorMax.y;
    t.sizeDelta = {pointX ? size_.x * (1 + grow.x * extra) : size_.x, pointY ? size_.y * (1 + grow.y * extra) : size_.y};
    t.anchoredPosition = {position_.x * (1 + spread.x * extra), position_.y * (1 + spread.y * extra)};
    setSize_ = t.sizeDelta;
    setPosition_ = t.anchoredPosition;
}

} // namespace pictavo
