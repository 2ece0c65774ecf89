/*
 * Passes pointer presses and releases on to the object's animator; without an animator a press
 * changes nothing here.
 */
#include "game/menus/ButtonAnim.h"

#include "engine/GameObject.h"
#include "engine/ui/Animator.h"

namespace pictavo {

uint32_t ButtonAnim::PointerEvents() const { return PointerMask::Down | PointerMask::Up; }

void ButtonAnim::SetPressed(bool pressed) {
    if (auto* animator = GetComponent<Animator>()) animator->SetBool("isPressed", pressed);
}

} // namespace pictavo
