#pragma once
// Layout rectangle of a scene object, in canvas units (y up, origin at the canvas' bottom-left).
// The rectangle follows from the parent's: anchors pick a sub-rectangle of the parent, the pivot is
// placed at the anchors plus anchoredPosition, and sizeDelta is added to the anchored size.
// localScale (about the pivot) and alpha affect drawing and hit testing of the whole subtree.
// World units are canvas units / 100, measured from the canvas centre (tweens work in world units).
#include "engine/Math.h"

namespace pictavo {

class GameObject;

// A scale about a point, accumulated down the tree: p' = p * scale + offset.
struct VisualTransform {
    float scale = 1;
    Vector2 offset{};
    Vector2 Apply(Vector2 p) const { return p * scale + offset; }
    Rect Apply(const Rect& r) const { return {r.x * scale + offset.x, r.y * scale + offset.y, r.width * scale, r.height * scale}; }
    Vector2 Inverse(Vector2 p) const { return (p - offset) / scale; }
};

class RectTransform {
public:
    explicit RectTransform(GameObject* owner) : owner_(owner) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};
    float localScale = 1;
    float alpha = 1; // group alpha, multiplies down the tree
    // The builder's promise that everything below this object is drawn and hit within this
    // rectangle (an entry of a long list): the render pass and hit testing skip the whole subtree
    // when the rectangle is out of view or away from the pointer.
    bool holdsSubtree = false;

    GameObject* gameObject() const { return owner_; }

    // Convenience set-ups.
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0); // fill parent with margins
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotAt = {0.5f, 0.5f});
    void SetSize(Vector2 size); // keeps anchors; size = anchored span + sizeDelta
    Vector2 Size() const { return rect().size(); }

    // The layout rectangle in canvas units (computed from the parent chain).
    Rect rect() const;
    Rect ComputeRect(const Rect& parentRect) const;
    // Where the subtree is drawn and hit: the layout rect through the accumulated scales.
    VisualTransform Visual() const;
    // The same from the parent's mapping and this object's rectangle, when a walk down the tree has them.
    VisualTransform VisualFrom(const VisualTransform& parentVisual, const Rect& ownRect) const;
    Rect VisualRect() const { return Visual().Apply(rect()); }
    float WorldAlpha() const;

    // World position of the pivot (canvas units / 100 from the canvas centre, z always 0).
    Vector3 position() const;
    void SetPosition(Vector3 world);
    static Vector2 WorldToCanvas(Vector3 world);
    static Vector3 CanvasToWorld(Vector2 canvas);

private:
    GameObject* owner_;
};

} // namespace pictavo
