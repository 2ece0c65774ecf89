#pragma once
// The game's scenes, registered with the engine by name. The game opens on FirstScene().
#include <string>

namespace pictavo {

void RegisterGameScenes();
// The gameplay scene "GameScene" (GameScene.cpp).
void RegisterGameScene();
std::string FirstScene();

} // namespace pictavo
