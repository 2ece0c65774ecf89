#pragma once
// The level state of the puzzle being played. Only the class-wide members that the game data
// service already uses are declared here; the level state itself is built on top of them.
#include "engine/Component.h"
#include "engine/Event.h"
#include "game/data/Records.h"

#include <cstdint>
#include <vector>

namespace pictavo {

class LevelManager : public Component {
public:
    // Raised with the category's progress record whenever the level state wants it written
    // (pause, resume, quit, leaving the gameplay scene, a solved puzzle). DataManager listens.
    static inline Event<LevelInfoRef> OnDataSave;

    // Hint prices of the level being played, indexed by hint number (0 solve the puzzle, 1 remove
    // wrong letters, 2 reveal a letter); copied from DataManager::hintsCost when a level starts.
    static inline std::vector<int32_t> hintsCost;
};

} // namespace pictavo
