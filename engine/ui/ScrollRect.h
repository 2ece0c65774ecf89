#pragma once
// A scroll view: its own rectangle is the viewport, which clips and takes drags; `content` (a child,
// usually anchored to the top and fitted to its rows) moves inside it. A drag moves the content and
// it coasts on release (inertia, slowing by decelerationRate); past an edge it stretches and springs
// back (Elastic) or stops (Clamped). The mouse wheel scrolls by scrollSensitivity a notch. Taps still
// reach buttons inside: only a press that moves beyond the drag threshold scrolls, and then it does
// not click. Touching the view stops its coasting.
//
// Normalized positions run 0..1 per axis: vertical 1 is the top of the content, 0 its bottom;
// horizontal 0 is the left edge.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace pictavo {

class ScrollRect : public Component {
public:
    enum class MovementType { Elastic, Clamped, Unrestricted };

    Weak<GameObject> content;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         // seconds to spring back from past an edge
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the coasting speed kept after one second
    float scrollSensitivity = 40;    // canvas units per wheel notch
    bool clip = true;
    Event<Vector2> onValueChanged;   // the normalized position, when the content moved

    Vector2 velocity() const { return velocity_; } // canvas units per second
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    // Moves the content the least that shows `target` (a rectangle in canvas units, inside the
    // content) whole in the view, as far as the content reaches: the keyboard's ring brings an entry
    // scrolled away into view.
    void ScrollIntoView(const Rect& target);

    uint32_t PointerEvents() const override;
    bool IsRaycastTarget() const override { return true; }
    bool ClipsChildren() const override { return clip; }
    bool IsAnimating() const override;
    void OnPointerDown(PointerEventData&) override { StopMovement(); }
    void OnInitializePotentialDrag(PointerEventData&) override { StopMovement(); }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override { dragging_ = false; }
    void OnScroll(PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

    // Critically damped approach of `target` (the spring back from an edge).
    static float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt);
    // How far a drag past an edge shows, for `overStretch` beyond it in a view of `viewSize`.
    static float RubberDelta(float overStretch, float viewSize);

private:
    GameObject* Content();
    bool Axis(int axis) const { return axis == 0 ? horizontal : vertical; }
    // The move that brings the content, shifted by `delta`, back within the edges (zero when inside).
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 PointerLocal(Vector2 pixels) const; // canvas units in the content's parent space
    void SetContentPosition(Vector2 position);
    void Coast(GameObject* content, float dt);

    bool dragging_ = false;
    bool warnedContent_ = false;
    Vector2 velocity_{};
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    Vector2 previousPosition_{};
};

} // namespace pictavo
