#pragma once
// Easing curves for tweens (from tweeny's tested set): progress 0..1 in, eased progress out.
// Back and elastic curves overshoot past 1 on the way; every curve starts at 0 and ends at 1.
namespace pictavo {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic,
    InBounce, OutBounce,
};

float Evaluate(Ease ease, float t);

} // namespace pictavo
