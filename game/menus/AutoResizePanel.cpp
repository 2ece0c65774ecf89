/*
 * Fits a panel to the safe area by writing its anchors as fractions of the screen. Enabling
 * applies the area once; after that each frame reads it again and rewrites the anchors only when
 * it differs from the one last applied.
 */
#include "game/menus/AutoResizePanel.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace pictavo {

Vector2 AutoResizePanel::ScreenPixels() {
    // Size and safe area both prefer the platform's values, so the division in RefreshPanel
    // compares like with like.
    if (auto* platform = Engine::Get().services().platform) return platform->ScreenSize();
    return Engine::Get().ScreenSize();
}

Rect AutoResizePanel::ScreenSafeArea() {
    if (auto* platform = Engine::Get().services().platform) return platform->SafeArea();
    const Vector2 screen = Engine::Get().ScreenSize();
    return {0, 0, screen.x, screen.y};
}

void AutoResizePanel::OnEnable() {
    rectTransform = &transform();
    safeArea = ScreenSafeArea();
    RefreshPanel(safeArea);
}

void AutoResizePanel::Update() {
    lastSafeArea = ScreenSafeArea();
    if (lastSafeArea != safeArea) {
        safeArea = lastSafeArea;
        RefreshPanel(safeArea);
    }
}

void AutoResizePanel::RefreshPanel(Rect area) {
    if (!rectTransform) rectTransform = &transform();
    const Vector2 screen = ScreenPixels();
    if (screen.x <= 0 || screen.y <= 0) return; // no screen yet: nothing to fit
    const double w = screen.x, h = screen.y;
    rectTransform->anchorMin = {float(area.x / w), float(area.y / h)};
    // On a screen 2000 pixels high, an area from y 100 with height 1800 gives vertical anchors of
    // 0.05 and 0.95.
    rectTransform->anchorMax = {float((double(area.x) + area.width) / w), float((double(area.y) + area.height) / h)};
}

} // namespace pictavo
