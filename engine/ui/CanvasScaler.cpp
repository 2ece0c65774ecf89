#include "engine/ui/CanvasScaler.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace pictavo {

float CanvasScaler::ScaleFactor() const { return Engine::Get().CanvasScale(); }

Vector2 CanvasScaler::CanvasSize() const { return Engine::Get().CanvasSize(); }

void CanvasScaler::LayoutChildren() {
    if (referenceResolution.x != Engine::kReferenceWidth && !warnedWidth_) {
        Log::Warning("CanvasScaler on '" + gameObject()->Path() + "': the reference width is always 600 (matched on width); " +
                     std::to_string(referenceResolution.x) + " is ignored");
        warnedWidth_ = true;
    }
    // The canvas object fills its root whatever the screen size is now.
    transform().Stretch();
    transform().localScale = 1;
}

} // namespace pictavo
