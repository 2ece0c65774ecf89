#pragma once
// The small effects the board operations share: named clips, shakes, sounds and vibrations. Each one
// quietly does nothing when its service or component is missing, so a bare test scene still plays.
#include "game/common/HapticKind.h"

#include <string>

namespace pictavo {

class GameObject;

namespace board {

// Plays a named animation clip of the object (or of its first child that has the clips).
void PlayClip(GameObject* object, const std::string& clip);
// A horizontal position shake of `amount` world units lasting `duration` seconds.
void ShakeX(GameObject* object, float amount, float duration);
// An effect of the sound service by name.
void PlaySound(const std::string& name);
// A predefined vibration effect, while vibration is switched on.
void Vibrate(HapticKind kind, int effect);

} // namespace board
} // namespace pictavo
