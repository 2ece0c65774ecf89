#pragma once
// A coin counter on screen that follows the balance: whenever its label differs from the game data
// service's balance it shows the balance. So coins that land after the screen that paid them has gone
// (a level reward still in the air when the player leaves the board) show on the next screen's
// counter, whichever screen that is and whether or not it is the one tagged "coinText".
#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace pictavo {

class Text;

class CoinCounter : public Component {
public:
    enum class Style {
        Abbreviated, // the coin label's form: from 1000 on the thousands and "K" (CoinLabel::Text)
        Digits,      // every digit (the level grid)
    };
    Text* label = nullptr;
    Style style = Style::Abbreviated;

    // Adds a counter that keeps `label` showing the balance.
    static CoinCounter* Follow(Text* label, Style style);
    static std::string Format(int32_t coins, Style style);

    void Update() override;
    // Until the label shows the balance (a coin that lands after the frame's Update is shown in the
    // next frame, which the loop then draws).
    bool IsAnimating() const override;

private:
    // True when the label does not show the balance; `text` is then the balance in this style.
    bool Behind(std::string& text) const;
};

} // namespace pictavo
