#include "platform/web/WebVibration.h"

#include "engine/Log.h"
#include "platform/web/Browser.h"

#include <algorithm>

namespace pictavo {

// The same lengths the desktop gives a controller's rumble.
int WebVibration::EffectMilliseconds(int effect) {
    switch (effect) {
    case 1: return 90; // double click: one longer buzz
    case 2: return 20; // tick
    case 5: return 60; // heavy click
    default: return 35;
    }
}

int WebVibration::ImpactMilliseconds(int strength) {
    static constexpr int kLengths[] = {20, 35, 50};
    return kLengths[std::clamp(strength, 0, 2)];
}

void WebVibration::PlayPredefined(int effect) {
    Log::Info("vibrate effect " + std::to_string(effect));
    pv_vibrate(EffectMilliseconds(effect));
}

void WebVibration::HapticImpact(int strength) {
    Log::Info("haptic impact " + std::to_string(strength));
    pv_vibrate(ImpactMilliseconds(strength));
}

} // namespace pictavo
