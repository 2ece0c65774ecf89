#pragma once
// Keeps a panel inside the screen's safe area (the part free of notches and rounded corners): its
// anchors follow the safe area as fractions of the screen, its offsets stay as the scene set them.
// The safe area is read again every frame, so a rotation is applied on the next frame.
#include "engine/Component.h"
#include "engine/Math.h"

namespace pictavo {

class AutoResizePanel : public Component {
public:
    RectTransform* rectTransform = nullptr;
    Rect safeArea{};     // pixels, origin bottom-left: the area last applied
    Rect lastSafeArea{}; // the area read this frame

    void OnEnable() override;
    void Update() override;
    void RefreshPanel(Rect area);

private:
    static Rect ScreenSafeArea();
    static Vector2 ScreenPixels();
};

} // namespace pictavo
