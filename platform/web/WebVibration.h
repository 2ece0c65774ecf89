#pragma once
// Vibration through navigator.vibrate where the browser has it (Android); elsewhere (iPhone, desktop)
// the request is logged and nothing moves.
#include "engine/Services.h"

namespace pictavo {

class WebVibration : public VibrationService {
public:
    bool SupportsPredefinedEffects() const override { return true; }
    void PlayPredefined(int effect) override;
    void HapticImpact(int strength) override;
    static int EffectMilliseconds(int effect);
    static int ImpactMilliseconds(int strength);
};

} // namespace pictavo
