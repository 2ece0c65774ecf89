#pragma once
// The coin label of the scene in view: the object tagged "coinText" (its own text or its first text
// child). The data service shows every balance change on it; StaticBehaviors::SetCoinsText is the
// game's name for the same.
#include <cstdint>
#include <string>

namespace pictavo {

class CoinLabel {
public:
    CoinLabel() = delete;
    // Below 1000 the plain number; from 1000 on the whole thousands followed by "K" (1999 → "1K").
    // Negative balances are shown as plain numbers.
    static std::string Text(int32_t coins);
    // Writes Text(coins) into the label; a scene without one is passed over (logged).
    static void Show(int32_t coins);
};

} // namespace pictavo
