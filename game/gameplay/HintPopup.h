#pragma once
// The hint popup: the hint's title, picture and a line saying what it does, a buy button with its
// price, a watch-ad button and a close button. The gameplay screen opens it for one hint and sets
// OnHintClicked to apply it. A purchase needs at least the hint's price in coins. While the balance
// is short the free video is the main button (gold, on top, Enter presses it), the price drops to
// a plain button under it, and a line says how many coins are missing; a tap on the price then
// shakes the video button.
#include "engine/Component.h"
#include "engine/Math.h"
#include "game/data/HintTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace pictavo {

class Button;
class Image;
class Text;

class HintPopup : public Component {
public:
    Button* hintButton = nullptr;
    Button* watchAd = nullptr;
    Button* close = nullptr;
    Text* hintText = nullptr;
    Text* coinText = nullptr; // the price, "USE 20"
    Text* doesText = nullptr;  // what the hint does, in one line
    Text* videoText = nullptr; // the watch-ad button's label
    Image* hintImage = nullptr;
    // The two places of the buy and video buttons, from the card's top: the main one and the other;
    // and the buttons' colours there: the main one's, the price's under the video, the video's.
    float mainTop = 0, otherTop = 0;
    struct Look {
        Color fill, words;
    };
    Look mainLook, plainLook, videoLook;
    std::function<void(int)> OnHintClicked;
    int index = 0;
    // The hint table's titles (shown when the language file has none) and pictures, by hint index.
    std::array<std::string, kHints.size()> titles = HintColumn(&HintInfo::title);
    std::array<std::string, kHints.size()> images = HintColumn(&HintInfo::picture);
    // How many coins are missing, shown while the balance is short of the price.
    Text* shortMessage = nullptr;

    void Initialize(int hint);
    // True while the balance is short of the shown hint's price (the video is the main button).
    bool ShortOfCoins() const { return short_; }
    void UseHint(int hint);
    // The popup hides itself: a purchase, the close button, or the rewarded-ad handler.
    void Hide();

    void OnDisable() override;
    void Update() override;

private:
    void Purchase();
    // Lays the buttons out for the balance: the price first when it is enough, the video otherwise.
    void ShowForBalance(int64_t coins);
    // True (the popup closed, logged) while the board is dealing, solving, completing or being left.
    bool RefusedWhileBusy();
    std::string Title(int hint) const;
    bool short_ = false;
    int64_t shownCoins_ = -1; // the balance the layout was made for
};

} // namespace pictavo
