#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/GrowWithText.h"
#include "engine/ui/LayoutElement.h"

namespace pictavo {

const std::vector<GameObject*>& LayoutGroup::ArrangedChildren() const {
    std::vector<GameObject*>& out = arranged_;
    out.clear();
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        const auto* element = child->GetComponent<LayoutElement>();
        if (element && element->enabled() && element->ignoreLayout) continue;
        out.push_back(child.get());
    }
    return out;
}

void LayoutGroup::UpdateChildSizes(const std::vector<GameObject*>& children) {
    for (GameObject* child : children)
        for (const auto& c : child->components()) {
            if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && group->enabled()) group->UpdateOwnSize();
            if (auto* grows = dynamic_cast<GrowWithText*>(c.get()); grows && grows->enabled()) grows->Apply();
        }
}

void LayoutGroup::PlaceChild(GameObject* child, Vector2 offset, Vector2 size) const {
    RectTransform& t = child->transform();
    t.anchorMin = t.anchorMax = {0, 1};
    t.sizeDelta = size;
    // Corner of the child's rect relative to the anchor (the parent's upper-left), y up.
    const Vector2 minFromAnchor{offset.x, -offset.y - size.y};
    t.anchoredPosition = minFromAnchor + size * t.pivot;
}

void LayoutGroup::SetOwnSize(int axis, float size) {
    RectTransform& t = transform();
    const GameObject* parent = gameObject()->parent();
    const Vector2 parentSize = parent ? parent->transform().rect().size() : Vector2{};
    if (axis == 0)
        t.sizeDelta.x = size - (t.anchorMax.x - t.anchorMin.x) * parentSize.x;
    else
        t.sizeDelta.y = size - (t.anchorMax.y - t.anchorMin.y) * parentSize.y;
}

} // namespace pictavo
