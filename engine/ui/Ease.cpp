#include "engine/ui/Ease.h"

#include <algorithm>
#include <tweeny/easing.h>

namespace pictavo {
namespace {
template <class Curve>
float Run(const Curve& curve, float t) { return curve.run(t, 0.f, 1.f); }
} // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    if (t >= 1) return 1; // some curves land a hair off 1: the end is exact
    using E = tweeny::easing;
    switch (ease) {
    case Ease::Linear: return Run(E::linear, t);
    case Ease::InQuad: return Run(E::quadraticIn, t);
    case Ease::OutQuad: return Run(E::quadraticOut, t);
    case Ease::InOutQuad: return Run(E::quadraticInOut, t);
    case Ease::InCubic: return Run(E::cubicIn, t);
    case Ease::OutCubic: return Run(E::cubicOut, t);
    case Ease::InOutCubic: return Run(E::cubicInOut, t);
    case Ease::InSine: return Run(E::sinusoidalIn, t);
    case Ease::OutSine: return Run(E::sinusoidalOut, t);
    case Ease::InOutSine: return Run(E::sinusoidalInOut, t);
    case Ease::InExpo: return t <= 0 ? 0 : Run(E::exponentialIn, t);
    case Ease::OutExpo: return Run(E::exponentialOut, t);
    case Ease::InBack: return Run(E::backIn, t);
    case Ease::OutBack: return Run(E::backOut, t);
    case Ease::InOutBack: return Run(E::backInOut, t);
    case Ease::InElastic: return Run(E::elasticIn, t);
    case Ease::OutElastic: return Run(E::elasticOut, t);
    case Ease::InBounce: return Run(E::bounceIn, t);
    case Ease::OutBounce: return Run(E::bounceOut, t);
    }
    return t;
}

} // namespace pictavo
