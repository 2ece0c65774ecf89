#pragma once
// The hint popup: the hint's title and picture, a buy button with its price, a watch-ad button and
// a close button. The gameplay screen opens it for one hint and sets OnHintClicked to apply it.
// A purchase needs at least the hint's price in coins; a short balance shakes the watch-ad button
// and says so in a short message beside it, which goes by itself.
#include "engine/Component.h"
#include "game/data/HintTable.h"

#include <array>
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
    Image* hintImage = nullptr;
    std::function<void(int)> OnHintClicked;
    int index = 0;
    // The hint table's titles (shown when the language file has none) and pictures, by hint index.
    std::array<std::string, kHints.size()> titles = HintColumn(&HintInfo::title);
    std::array<std::string, kHints.size()> images = HintColumn(&HintInfo::picture);
    // Our own: the "Not enough coins" message beside the watch-ad button, and how long it stays.
    Text* shortMessage = nullptr;
    float shortMessageSeconds = 1.6f;

    void Initialize(int hint);
    void UseHint(int hint);
    // The popup hides itself: a purchase, the close button, or the rewarded-ad handler.
    void Hide();

    void OnDisable() override;
    void Update() override;

private:
    void Purchase();
    // Shows the short-balance message, or keeps it up for its full time again: taps never stack it.
    void ShowShortOfCoins();
    void HideShortOfCoins();
    // True (the popup closed, logged) while the board is dealing, solving, completing or being left.
    bool RefusedWhileBusy();
    std::string Title(int hint) const;
    float shortMessageLeft_ = 0;
};

} // namespace pictavo
