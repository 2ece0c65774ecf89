#pragma once
// Base of the layout groups: arranges the active children of its object each frame (in
// LayoutChildren, which the engine calls top-down) inside its rectangle less the padding. Children
// the group places get their anchors at the group's upper-left corner; their pivots are kept so that
// scale animations still grow from the right point.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace pictavo {

class GameObject;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Fits the group's own size to its content when it is set to (nested groups first), so a
    // parent group measures it right within the same layout pass.
    virtual void UpdateOwnSize() {}

protected:
    // Active children that take part (no LayoutElement with ignoreLayout), in sibling order: a list
    // the group keeps from frame to frame (no allocation once it has grown), valid until the next call.
    const std::vector<GameObject*>& ArrangedChildren() const;
    // Lets the fitting groups and the objects that grow with the text among `children` take their
    // size before they are measured.
    static void UpdateChildSizes(const std::vector<GameObject*>& children);
    // Gives a child the layout rectangle whose upper-left corner is `offset` from the group's
    // upper-left corner (x right, y down) and whose size is `size`.
    void PlaceChild(GameObject* child, Vector2 offset, Vector2 size) const;
    // Resizes the group itself along one axis (0 width, 1 height), keeping its anchors and pivot.
    void SetOwnSize(int axis, float size);

private:
    mutable std::vector<GameObject*> arranged_;
};

} // namespace pictavo
