#pragma once
// Keys pressed at the keyboard focus, frame by frame, and where its ring goes.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardFocus.h"

#include <string>
#include <vector>

namespace pictavo::testing {

// The name of the object the ring is on, "-" while no ring shows.
inline std::string FocusedName() {
    const KeyboardFocus& focus = Engine::Get().focus();
    return focus.RingShown() ? focus.Focused()->gameObject()->name : "-";
}

// Presses `key` `count` times, running a frame after each (`frame`), and returns where the ring was
// after each press.
template <typename Frame>
std::vector<std::string> WalkFocus(const std::string& key, int count, Frame frame) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        Engine::Get().KeyDown(key);
        frame();
        names.push_back(FocusedName());
    }
    return names;
}

} // namespace pictavo::testing
