#pragma once
// The click sound of a button: when the scene starts it finds the button on its own object and
// plays "blup" through the sound service on every click.
#include "engine/Component.h"

namespace pictavo {

class Button;

class ButtonClick : public Component {
public:
    Button* myButton = nullptr;

    void Start() override;

    // The one handler every carrier of this component shares.
    static void OnClick();
};

} // namespace pictavo
