#include "engine/ui/Motion.h"

namespace pictavo {
namespace {
bool reducedMotion = false;
} // namespace

bool Motion::Reduced() { return reducedMotion; }
void Motion::SetReduced(bool reduced) { reducedMotion = reduced; }

} // namespace pictavo
