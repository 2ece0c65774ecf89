#pragma once
// The earn-coins panel: 25 coins for watching a rewarded video. Its buttons are bound each time it
// is shown; closing the panel itself is bound by the scene.
#include "engine/Component.h"

namespace pictavo {

class Button;
class Image;
class Text;

class CoinsPopup : public Component {
public:
    Button* watchAd = nullptr;
    Button* close = nullptr;
    Text* titleText = nullptr;
    Image* titleImage = nullptr;
    int reward = 25;

    void OnEnable() override;

private:
    bool closeBound_ = false;
};

} // namespace pictavo
