#pragma once
// One letter tile of the board. The letter is read back from its label. A tile is free while its
// button is interactable; a tile whose letter sits in a slot, was removed by a hint or was used by a
// revealed letter is not.
#include "engine/Component.h"
#include "engine/Event.h"

#include <string>

namespace pictavo {

class Button;
class Text;

class Letter : public Component {
public:
    Text* textField = nullptr;
    bool isUsed = false;
    Event<Letter*> Clicked;

    // The tile's button: raises Clicked with this tile.
    void OnClick();

    Button* button() const;
    bool IsFree() const;
    const std::string& letter() const;
    void PlayClip(const std::string& clip);
    // Turns the tile's picture and label on (tiles are made invisible), popping it in when asked.
    void Show(bool popIn);

    void Awake() override;
    void OnDestroy() override { Clicked.Clear(); }
};

} // namespace pictavo
