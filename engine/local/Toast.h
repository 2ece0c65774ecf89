#pragma once
// A short message in a dark strip near the bottom of the screen (elsewhere where it would hide a
// button), over every scene, that goes away by itself. Messages shown while one is up wait their turn.
#include <string>

namespace pictavo {

class Toast {
public:
    static constexpr float kSeconds = 3.5f;
    static void Show(const std::string& text, float seconds = kSeconds);
    // The message on screen now, or empty.
    static std::string Current();
    // Messages still waiting behind the current one.
    static int Queued();
};

} // namespace pictavo
