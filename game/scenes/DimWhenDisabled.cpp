#include "game/scenes/DimWhenDisabled.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace pictavo {

void DimWhenDisabled::Update() {
    const Button* button = GetComponent<Button>();
    transform().alpha = button && !button->interactable ? dimmedAlpha : 1.f;
}

} // namespace pictavo
