#include "engine/ui/ScrollRect.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/VectorAxis.h"

#include <cmath>

namespace pictavo {
namespace {
constexpr float kEdgeEpsilon = 0.001f;
constexpr float kSnapDistance = 0.05f; // canvas units: the spring back ends here, invisibly
constexpr float kStopSpeed = 1;        // canvas units per second


bool IsAncestor(const GameObject* ancestor, const GameObject* o) {
    for (o = o ? o->parent() : nullptr; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
} // namespace

uint32_t ScrollRect::PointerEvents() const {
    return PointerMask::Down | PointerMask::PotentialDrag | PointerMask::BeginDrag | PointerMask::Drag |
           PointerMask::EndDrag | PointerMask::Scroll;
}

GameObject* ScrollRect::Content() {
    GameObject* c = content.get();
    if (c && IsAncestor(gameObject(), c) && !c->IsDestroyed()) return c;
    if (!warnedContent_)
        Log::Warning("ScrollRect '" + gameObject()->Path() + "': " + (c ? "its content must be inside it" : "no content to scroll"));
    warnedContent_ = true;
    return nullptr;
}

float ScrollRect::SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) { // never overshoot
        out = target;
        speed = 0;
    }
    return out;
}

float ScrollRect::RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    const GameObject* c = content.get();
    if (!c || movementType == MovementType::Unrestricted) return offset;
    const Rect view = transform().rect();
    const Rect moved = c->transform().rect();
    const Vector2 pivot = c->transform().pivot;
    for (int axis : {0, 1}) {
        if (!Axis(axis)) continue;
        float cMin = AxisOf(moved.min(), axis) + AxisOf(delta, axis), cMax = AxisOf(moved.max(), axis) + AxisOf(delta, axis);
        const float vMin = AxisOf(view.min(), axis), vMax = AxisOf(view.max(), axis);
        // Content smaller than the view rests where its pivot puts it (a short list stays at the top).
        const float excess = (vMax - vMin) - (cMax - cMin);
        if (excess > 0) {
            cMin -= excess * AxisOf(pivot, axis);
            cMax += excess * (1 - AxisOf(pivot, axis));
        }
        const float minOffset = vMin - cMin, maxOffset = vMax - cMax;
        if (minOffset < -kEdgeEpsilon) AxisOf(offset, axis) = minOffset;
        else if (maxOffset > kEdgeEpsilon) AxisOf(offset, axis) = maxOffset;
    }
    return offset;
}

Vector2 ScrollRect::PointerLocal(Vector2 pixels) const {
    const Vector2 canvas = Engine::Get().ScreenToCanvas(pixels);
    const GameObject* c = content.get();
    const GameObject* parent = c ? c->parent() : nullptr;
    const float scale = parent ? parent->transform().Visual().scale : 1;
    return canvas / (scale > 0 ? scale : 1);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    GameObject* c = content.get();
    if (!c) return;
    Vector2& current = c->transform().anchoredPosition;
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    current = position;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    GameObject* c = Content();
    if (!c) return;
    StopMovement();
    dragging_ = true;
    // From where the finger touched: the content stays under it, threshold included.
    pointerStart_ = PointerLocal(data.pressPosition);
    contentStart_ = c->transform().anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !Content()) return;
    Vector2 position = contentStart_ + (PointerLocal(data.position) - pointerStart_);
    const Vector2 offset = CalculateOffset(position - content->transform().anchoredPosition);
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 view = transform().rect().size();
        for (int axis : {0, 1})
            if (AxisOf(offset, axis) != 0) AxisOf(position, axis) -= RubberDelta(AxisOf(offset, axis), AxisOf(view, axis));
    }
    SetContentPosition(position);
}

void ScrollRect::ScrollIntoView(const Rect& target) {
    GameObject* c = Content();
    if (!c) return;
    const Rect view = transform().VisualRect();
    Vector2 move{};
    // Each axis from its start (the top, the left edge): what does not fit shows its start.
    if (vertical) {
        const float top = target.y + target.height, viewTop = view.y + view.height;
        if (target.height > view.height || top > viewTop) move.y = viewTop - top;
        else if (target.y < view.y) move.y = view.y - target.y;
    }
    if (horizontal) {
        const float right = target.x + target.width, viewRight = view.x + view.width;
        if (target.width > view.width || target.x < view.x) move.x = view.x - target.x;
        else if (right > viewRight) move.x = viewRight - right;
    }
    if (move == Vector2{}) return;
    StopMovement();
    Vector2 position = c->transform().anchoredPosition + move;
    if (movementType != MovementType::Unrestricted) position = position + CalculateOffset(move);
    SetContentPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    GameObject* c = Content();
    if (!c) return;
    StopMovement();
    // Wheel up (y > 0) goes towards the top or the start of the content.
    Vector2 step = data.scrollDelta * scrollSensitivity;
    if (horizontal && !vertical && std::fabs(step.y) > std::fabs(step.x)) step = {-step.y, 0};
    const Vector2 move{-step.x, -step.y};
    Vector2 position = c->transform().anchoredPosition + move;
    if (movementType != MovementType::Unrestricted) position = position + CalculateOffset(move);
    SetContentPosition(position);
}

void ScrollRect::Coast(GameObject* c, float dt) {
    const Vector2 offset = CalculateOffset({});
    Vector2 position = c->transform().anchoredPosition;
    for (int axis : {0, 1}) {
        float& speed = AxisOf(velocity_, axis);
        float& p = AxisOf(position, axis);
        const float off = AxisOf(offset, axis);
        if (movementType == MovementType::Elastic && off != 0) {
            const float target = p + off;
            p = SmoothDamp(p, target, speed, elasticity, dt);
            if (std::fabs(target - p) < kSnapDistance) { p = target; speed = 0; }
        } else if (inertia) {
            speed *= std::pow(decelerationRate, dt);
            if (std::fabs(speed) < kStopSpeed) speed = 0;
            p += speed * dt;
        } else {
            speed = 0;
        }
    }
    if (movementType == MovementType::Clamped) {
        const Vector2 clamp = CalculateOffset(position - c->transform().anchoredPosition);
        for (int axis : {0, 1})
            if (AxisOf(clamp, axis) != 0) AxisOf(velocity_, axis) = 0;
        position = position + clamp;
    }
    SetContentPosition(position);
}

void ScrollRect::Update() {
    GameObject* c = content.get();
    if (!c) return;
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) Coast(c, dt);
    const Vector2 now = c->transform().anchoredPosition;
    if (dragging_ && inertia) {
        const Vector2 measured = (now - previousPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.f, dt * 10));
    }
    previousPosition_ = now;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

bool ScrollRect::IsAnimating() const {
    if (!content.get()) return false;
    return dragging_ || velocity_ != Vector2{} || (movementType == MovementType::Elastic && CalculateOffset({}) != Vector2{});
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 out{};
    const GameObject* c = content.get();
    if (!c) return out;
    const Rect view = transform().rect(), r = c->transform().rect();
    for (int axis : {0, 1}) {
        const float hidden = AxisOf(r.size(), axis) - AxisOf(view.size(), axis);
        const float past = AxisOf(view.min(), axis) - AxisOf(r.min(), axis);
        AxisOf(out, axis) = hidden > 0 ? past / hidden : (past > 0 ? 1.f : 0.f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    GameObject* c = content.get();
    if (!c) return;
    const Rect view = transform().rect(), r = c->transform().rect();
    Vector2 position = c->transform().anchoredPosition;
    for (int axis : {0, 1}) {
        const float hidden = AxisOf(r.size(), axis) - AxisOf(view.size(), axis);
        if (hidden <= 0) continue;
        const float targetMin = AxisOf(view.min(), axis) - std::clamp(AxisOf(value, axis), 0.f, 1.f) * hidden;
        AxisOf(position, axis) += targetMin - AxisOf(r.min(), axis);
    }
    StopMovement();
    SetContentPosition(position);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({horizontalNormalizedPosition(), value}); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition({value, verticalNormalizedPosition()}); }

} // namespace pictavo
