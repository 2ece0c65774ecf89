#pragma once
// The services that live across every scene load: the game data service (with the tuning values of
// assets/config/game.json) and the sound service (effects and the looping music). Each scene builder
// calls this first; a service is created only when none exists yet, so the first scene creates them
// and later scenes find them.
namespace pictavo {

void EnsurePersistentServices();

} // namespace pictavo
