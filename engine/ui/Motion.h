#pragma once
// The player's choice of calm screens. With reduced motion on, nothing moves to tell the player
// something: popups and scenes appear at once, shakes and confetti give way to a still cue (a red
// answer, a coin counter that jumps), and no coin flies. The game sets it from its preference.
namespace pictavo {

class Motion {
public:
    static bool Reduced();
    static void SetReduced(bool reduced);
};

} // namespace pictavo
