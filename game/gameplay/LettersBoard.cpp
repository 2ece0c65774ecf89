#include "game/gameplay/LettersBoard.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

namespace pictavo {
namespace {
CanvasScaler* ScalerAbove(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (auto* scaler = o->GetComponent<CanvasScaler>()) return scaler;
    return nullptr;
}
} // namespace

void LettersBoard::Awake() {
    const Vector2 screen = Engine::Get().ScreenSize();
    const float shortSide = std::min(screen.x, screen.y);
    const float aspect = shortSide > 0 ? std::max(screen.x, screen.y) / shortSide : 1.f;
    ratio2 = aspect >= 2.0f;
    if (ratio2)
        if (CanvasScaler* scaler = ScalerAbove(gameObject())) scaler->referenceResolution.y += 120;
    if (auto* grid = GetComponent<GridLayoutGroup>()) grid->cellSize = kCellSize;
}

} // namespace pictavo
