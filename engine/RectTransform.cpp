/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a rectangle, and nested scales into
 * one scale and offset. Nothing is cached: rect(), Visual() and WorldAlpha() climb the parent
 * chain on each call, so a changed field shows at the next call. An object with no parent takes
 * the whole canvas as its rectangle. The position methods put the pivot through the parents'
 * scales and convert it to world units.
 */
#include "engine/RectTransform.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace pictavo {

// With a parent 200 wide, left 10 and right 30 give a width of 160 and an offset of -10, so the
// rectangle runs from 10 to 170.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
}

// The span is taken from the parent's size at this moment; if the anchors are apart, a later
// change of the parent changes this size too.
void RectTransform::SetSize(Vector2 size) {
    const GameObject* parent = owner_ ? owner_->parent() : nullptr;
    const Vector2 parentSize = parent ? parent->transform().rect().size() : Engine::Get().CanvasSize();
    const Vector2 span = (anchorMax - anchorMin) * parentSize;
    sizeDelta = size - span;
}

Rect RectTransform::ComputeRect(const Rect& p) const {
    const Vector2 aMin = p.min() + anchorMin * p.size();
    const Vector2 aMax = p.min() + anchorMax * p.size();
    const Vector2 size = (aMax - aMin) + sizeDelta;
    const Vector2 pivotPos = Vector2::Lerp(aMin, aMax, 0) + (aMax - aMin) * pivot + anchoredPosition;
    const Vector2 min = pivotPos - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    const GameObject* parent = owner_ ? owner_->parent() : nullptr;
    if (!parent) {
        const Vector2 canvas = Engine::Get().CanvasSize();
        return {0, 0, canvas.x, canvas.y};
    }
    return ComputeRect(parent->transform().rect());
}

VisualTransform RectTransform::Visual() const {
    const GameObject* parent = owner_ ? owner_->parent() : nullptr;
    const VisualTransform v = parent ? parent->transform().Visual() : VisualTransform{};
    return localScale != 1.f ? VisualFrom(v, rect()) : v;
}

VisualTransform RectTransform::VisualFrom(const VisualTransform& v, const Rect& r) const {
    if (localScale == 1.f) return v;
    // Scale about our pivot: p' = pivot + (p - pivot) * s, then through the parent's mapping.
    const Vector2 pv = r.min() + r.size() * pivot;
    const float s = localScale;
    // The offset keeps the pivot fixed: at pivot 50 and scale 2 it is -50, so 50 maps to 50.
    const VisualTransform local{s, pv - pv * s};
    return {v.scale * local.scale, v.Apply(local.offset)};
}

float RectTransform::WorldAlpha() const {
    float a = 1;
    for (const GameObject* o = owner_; o; o = o->parent()) a *= o->transform().alpha;
    return a;
}

Vector2 RectTransform::WorldToCanvas(Vector3 world) {
    const Vector2 canvas = Engine::Get().CanvasSize();
    return {canvas.x / 2 + world.x * 100.f, canvas.y / 2 + world.y * 100.f};
}

Vector3 RectTransform::CanvasToWorld(Vector2 c) {
    const Vector2 canvas = Engine::Get().CanvasSize();
    return {(c.x - canvas.x / 2) / 100.f, (c.y - canvas.y / 2) / 100.f, 0};
}

Vector3 RectTransform::position() const {
    const Rect r = rect();
    const Vector2 pv = r.min() + r.size() * pivot;
    const GameObject* parent = owner_ ? owner_->parent() : nullptr;
    // Our own scale is left out because it is about the pivot and does not move it.
    const Vector2 visual = parent ? parent->transform().Visual().Apply(pv) : pv;
    return CanvasToWorld(visual);
}

void RectTransform::SetPosition(Vector3 world) {
    const GameObject* parent = owner_ ? owner_->parent() : nullptr;
    Vector2 target = WorldToCanvas(world);
    if (parent) target = parent->transform().Visual().Inverse(target);
    const Rect r = rect();
    const Vector2 current = r.min() + r.size() * pivot;
    // Under a parent the pivot moves one for one with anchoredPosition, so the difference, taken
    // in unscaled layout units, can be added directly.
    anchoredPosition = anchoredPosition + (target - current);
}

} // namespace pictavo
