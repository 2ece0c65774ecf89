#pragma once
// The game's scenes, registered with the engine by name. The game opens on FirstScene().
#include <string>

namespace pictavo {

void RegisterGameScenes();
// The menu screens, each in its own file.
void RegisterPrivacyPolicyScene();
void RegisterStartMenuScene();
void RegisterPuzzlesScene();
// The gameplay scene "GameScene" (GameScene.cpp).
void RegisterGameScene();
std::string FirstScene();

} // namespace pictavo
