/*
 * Steps the script player once before each frame, ignoring frame time.
 */
#include "platform/sdl/ScriptDriver.h"

namespace pictavo {

void ScriptDriver::BeforeFrame(float) { player_.Step(); }

} // namespace pictavo
