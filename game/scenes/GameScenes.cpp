#include "game/scenes/GameScenes.h"

namespace pictavo {

void RegisterGameScenes() {
    // Each screen registers itself here as it is built (see the files of this folder).
    RegisterPrivacyPolicyScene();
    RegisterStartMenuScene();
    RegisterPuzzlesScene();
    RegisterGameScene();
}

std::string FirstScene() { return "PrivacyPolicy"; }

} // namespace pictavo
