#pragma once
// Marks a popup (or a whole screen) for the keyboard. While it is the topmost scope shown, the focus
// keys move only over the buttons inside it, Enter presses its primary button when no button has
// the focus ring, and Escape presses its cancel button (the popup's own close or back button, so
// closing by key sounds and behaves like closing by touch). A scope without a cancel button is not
// closed by Escape; a screen's scope never has one, so the key never leaves a screen.
//
// The phone's back (in the browser: its back gesture or button) is not Escape: it goes where the
// screen's own Back goes. Over a scope it presses `back`, or `cancel` when the scope names no other;
// with no scope shown it presses the screen's Back button (ScreenBack).
#include "engine/Component.h"
#include "engine/Object.h"

namespace pictavo {

class Button;

class FocusScope : public Component {
public:
    Weak<Button> primary;
    Weak<Button> cancel;
    Weak<Button> back; // a panel whose way on is not its cancel ("Well done!" goes on)
};

// On a screen's own Back button: the phone's back presses it while no scope is shown over it.
class ScreenBack : public Component {};

} // namespace pictavo
