#pragma once
// Small helpers for widget tests: boxes placed in canvas units, and pointer input given in canvas
// units (y up) rather than pixels.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/headless/HeadlessBackend.h"

#include <ostream>
#include <string>

namespace pictavo {
// Readable values in test failures.
inline void PrintTo(const Rect& r, std::ostream* os) { *os << "Rect{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}"; }
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Color& c, std::ostream* os) { *os << "Color{" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << "}"; }
} // namespace pictavo

namespace pictavo::testing {

// A box of `size` whose centre sits at `centre` in its parent's rectangle, measured from the
// parent's bottom-left corner.
inline GameObject* MakeBox(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* box = GameObject::Create(name, parent);
    box->transform().Place({0, 0}, centre, size);
    return box;
}

inline Vector2 CanvasToPixels(Vector2 canvas) {
    const Engine& e = Engine::Get();
    return {canvas.x * e.CanvasScale(), (e.CanvasSize().y - canvas.y) * e.CanvasScale()};
}

inline Vector2 CentreOf(GameObject* object) { return object->transform().VisualRect().center(); }

// A press and release at one point, a frame each.
inline void TapAt(HeadlessBackend& backend, Vector2 canvas) {
    Engine::Get().PointerDown(CanvasToPixels(canvas));
    backend.Frame();
    Engine::Get().PointerUp(CanvasToPixels(canvas));
    backend.Frame();
}

// A press, a move in `steps` frames by `delta` canvas units, and a release where the move ended.
inline void DragBy(HeadlessBackend& backend, Vector2 from, Vector2 delta, int steps = 10) {
    Engine::Get().PointerDown(CanvasToPixels(from));
    backend.Frame();
    for (int i = 1; i <= steps; ++i) {
        Engine::Get().PointerMove(CanvasToPixels(from + delta * (float(i) / float(steps))));
        backend.Frame();
    }
    Engine::Get().PointerUp(CanvasToPixels(from + delta));
    backend.Frame();
}

} // namespace pictavo::testing
