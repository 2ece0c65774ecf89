// Scene loading of StaticBehaviors: by name, or by place in the build order.
#include "game/common/StaticBehaviors.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace pictavo {

// The position in this list is the build index, so LoadScene(1) opens StartMenu; reordering the
// names changes what each index loads.
const std::vector<std::string>& StaticBehaviors::BuildScenes() {
    static const std::vector<std::string> scenes{"PrivacyPolicy", "StartMenu", "PuzzlesScene", "GameScene"};
    return scenes;
}

void StaticBehaviors::LoadScene(const std::string& sceneName) { Engine::LoadScene(sceneName); }

void StaticBehaviors::LoadScene(int index) {
    const auto& scenes = BuildScenes();
    // Valid indexes are 0 to 3; -1 has to be turned away here, before the cast to size_t makes it
    // a huge position.
    if (index < 0 || index >= int(scenes.size())) {
        Log::Error("Scene with build index " + std::to_string(index) + " couldn't be loaded: the build has " +
                   std::to_string(scenes.size()) + " scenes");
        return;
    }
    Engine::LoadScene(scenes[size_t(index)]);
}

} // namespace pictavo
