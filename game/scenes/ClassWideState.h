#pragma once
// The game's class-wide state (the level state, the class-wide events, the grid's category, the
// menu's request, the counts of the data service ...) lives for the whole process. Each class puts
// its own back (ResetClassState); this calls every one of them, so a test or a fuzz run starts from
// the state the game starts with. A class that gets class-wide state is added here.
namespace pictavo {

void ResetClassWideState();

} // namespace pictavo
