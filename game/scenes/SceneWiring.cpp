#include "game/scenes/SceneWiring.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace pictavo::gamescene {

void CheckWired(const void* reference, const std::string& field) {
    if (!reference) Log::Error("Scene \"" + Engine::ActiveSceneName() + "\": " + field + " " + kUnwired);
}

} // namespace pictavo::gamescene
