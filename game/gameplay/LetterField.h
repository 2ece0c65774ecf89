#pragma once
// One answer slot. Slot k stands for character k of the answer without spaces. A slot is empty,
// filled by a tap (letterReference names the tile), or locked (pre-filled or revealed).
// With the data service's RemoveClearButtons, a tap on the slot sends its letter back, and a swipe
// of more than 200 pixels across a slot sends every tapped letter back, once per gesture.
//
// The slot object is placed by its row; its picture and letter sit on a child ("Body", with the
// label below it) so that a shake or a pop of the letter is not undone by the row's layout.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <string>

namespace pictavo {

class Image;
class Letter;
class Text;

class LetterField : public Component {
public:
    Text* text = nullptr;
    bool isEmpty = true;
    bool isLocked = false;
    bool isLast = false;
    bool isDragged = false;
    Weak<Letter> letterReference;

    static constexpr float kSwipePixels = 200;

    bool HasTile() const { return bool(letterReference); }
    const std::string& letter() const;
    // Plays a clip on the slot's letter ("FieldFadeIn", "FieldFadeOut").
    void PlayClip(const std::string& clip);
    Image* image() const;
    GameObject* body() const;
    // The letter colour, and the slot's fill that keeps it readable (green under white letters).
    void SetTextColor(Color letterColor, Color fill);
    // A transparent spacer between two words of a row: not a slot, takes no taps.
    void MakeGap();
    // A button without a visual change whose click clears the slot.
    void AddClearButton();

    uint32_t PointerEvents() const override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override { isDragged = false; }
};

} // namespace pictavo
