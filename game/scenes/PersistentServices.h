#pragma once
// The services that live across scene loads: the game data service, the sound service, the coin
// flight, the ads front and the rating requests. The first scene the game opens on calls
// EnsurePersistentServices() from its builder; it creates each service only when none is running
// yet, with the tuning values of the game's config.
// Call it while the scene is being built (the services wake with the scene).
#include <string>

namespace pictavo {

class DataManager;

void EnsurePersistentServices();

} // namespace pictavo
