#pragma once
// Why a rewarded video was asked for: what its completion pays. Values 0-2 are the hint indexes.
namespace pictavo {

enum class AdCallType : int {
    SOLVE_PUZZLE = 0,
    REMOVE_WRONG_LETTERS = 1,
    REVEAL_LETTER = 2,
    EARN_COINS = 3,
    DOUBLE_COINS = 4,
    DOUBLE_DAILY_REWARD = 5,
};

} // namespace pictavo
