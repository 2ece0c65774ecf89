#pragma once
// What a rewarded video watched to the end pays, offered to whichever screen can pay it. The ads front
// survives scene loads and knows no screen: it raises AdsManager::OnRewardEarned, the gameplay screen
// (when there is one) applies the hint or flies the coins and marks the reward taken; a reward that no
// screen took, the ads front pays as coins at once.
#include "game/services/AdCallType.h"

namespace pictavo {

struct AdReward {
    AdCallType type = AdCallType::SOLVE_PUZZLE;
    int coins = 0;           // the coins it pays (for a hint: its price, paid when the hint cannot land)
    bool screenSeen = false; // a gameplay screen heard it
    bool taken = false;      // it was paid: the hint applied or the coins sent flying
    bool refused = false;    // nothing is owed (the level reward was doubled already)
};

} // namespace pictavo
