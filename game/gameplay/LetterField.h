#pragma once
// One answer slot. Slot k stands for character k of the answer without spaces. A slot is empty,
// filled by a tap (letterReference names the tile), or locked (pre-filled or revealed).
// With the data service's RemoveClearButtons, a tap on the slot sends its letter back, and a swipe
// of more than 200 pixels across a slot sends every tapped letter back, once per gesture.
//
// The slot object is placed by its row; its picture and letter sit on a child ("Body", with the
// label below it) so that a shake or a pop of the letter is not undone by the row's layout.
//
// A locked slot looks fixed: a lavender fill, its letter in deep violet, a small lock in the corner
// and a line under the letter, so a tap that is refused is no surprise. A wrong answer marks its
// slots with a thick dark-red frame (and the answer's last slot with a cross badge): the mark reads
// without telling red from green, and stays until a letter changes.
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
    // Fixes the slot's letter (pre-filled or revealed): the letter, the locked flags and the locked look.
    void Lock(const std::string& upperLetter);
    // The fill and letter colour the slot rests in: the locked ones, or white with black letters.
    Color RestingFill() const;
    Color RestingTextColor() const;
    void ShowResting() { SetTextColor(RestingTextColor(), RestingFill()); }
    // The lock and the underline of a locked slot (made by Lock).
    GameObject* lockMark() const { return lockMark_; }
    // The wrong-answer mark: the frame, and the cross badge when `withCross`.
    void ShowWrongMark(bool withCross);
    void HideWrongMark();
    bool WrongMarkShown() const;
    bool CrossShown() const;
    GameObject* wrongMark() const { return wrongMark_; }

    static constexpr Color kLockedFill = Color::FromBytes(0xDD, 0xD5, 0xFA);
    static constexpr Color kLockedText = Color::FromBytes(0x3A, 0x2A, 0x8C);
    static constexpr Color kWrongMark = Color::FromBytes(0xA3, 0x1B, 0x1B);

    // A transparent spacer between two words of a row: not a slot, takes no taps.
    void MakeGap();
    // A button without a visual change whose click clears the slot.
    void AddClearButton();

    uint32_t PointerEvents() const override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override { isDragged = false; }

private:
    void BuildLockMark();
    void BuildWrongMark();

    GameObject* lockMark_ = nullptr;  // inside body(), made once
    GameObject* wrongMark_ = nullptr; // inside body(), made at the first wrong answer
    GameObject* cross_ = nullptr;     // inside wrongMark_
};

} // namespace pictavo
