#pragma once
// Keyboard use of the screens on desktop and web. Tab / Shift+Tab and the arrow keys move a focus
// ring over the buttons of the topmost FocusScope (of the whole world when none is shown), in
// reading order (rows from the top, each from the left), wrapping at the ends; an arrow moves it
// to the nearest button that way (it stays where none is). Enter presses the button with the ring, or else the scope's primary
// button; Escape presses the scope's cancel button, and the phone's back (kBack) where the screen's
// own Back goes (FocusScope.h). The ring shows only once a focus key has been
// pressed and hides at the next touch or click. Other keys (letters, Backspace) are left to the
// screens, as before.
#include "engine/Math.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace pictavo {

class Button;
class DrawContext;
class FocusScope;
class GameObject;

class KeyboardFocus {
public:
    static constexpr const char* kNext = "tab";
    static constexpr const char* kPrevious = "shift+tab";
    static constexpr const char* kBack = "back"; // the phone's back, never the desktop's Escape
    // The ring: a gold band a little outside the button between two dark edges, so it reads on the
    // violet background (the gold) and on white cards, gold tiles and the gold current level (the
    // dark edges) alike.
    static constexpr float kRingGap = 4;   // canvas units between the button and the band
    static constexpr float kRingWidth = 4; // the gold band
    static constexpr float kEdgeWidth = 2; // each dark edge, inside and outside the band
    static constexpr Color kRingColor = Color::FromBytes(0xFF, 0xC8, 0x3D);
    static constexpr Color kEdgeColor = Color::FromBytes(0x1E, 0x1B, 0x2E);

    // The frame's keys, after the pointer input. True when a key was taken.
    void HandleKeys(const std::vector<std::string>& keys);
    // A touch or a click hides the ring (the focus stays where it was for the next focus key).
    void PointerPressed() { ringShown_ = false; }
    // After the frame: a ring on a button that has gone (a tile played) moves to the nearest button
    // left on the same screen; on a button a popup now covers, to the topmost scope's primary or first
    // button, and back when that popup closes.
    void Refresh();
    void Draw(DrawContext& ctx) const;
    void Reset();
    // A new scene: nothing of the last one is near the buttons of this one.
    void SceneChanged() { lastRect_ = {}; }

    bool RingShown() const { return ringShown_ && focused_.get(); }
    Button* Focused() const { return focused_.get(); }
    // The ring's outer rectangle in canvas units (empty when no ring is shown).
    Rect RingRect() const;

    // The topmost scope shown, nothing when none is.
    static FocusScope* TopScope();
    // The buttons the keys move over, in reading order.
    static std::vector<Button*> Candidates();
    // What the phone's back presses on the screen shown: the topmost scope's back (or its cancel),
    // or with no scope the screen's Back. Null when the screen has none (the main menu): there the
    // back key may leave the game.
    static Button* BackTarget();

private:
    void Move(int step);
    void MoveToward(Vector2 direction);
    static Button* Nearest(const std::vector<Button*>& buttons, Vector2 centre);
    void Press();
    void Cancel();
    void GoBack();
    static bool Usable(const Button* button);

    Weak<Button> focused_;
    static constexpr size_t kMaxCovered = 8;
    std::vector<Weak<Button>> covered_; // the rings' places under the popups that took it, oldest first
    bool ringShown_ = false;
    Rect lastRect_{};             // where the ring's button was when last seen (empty: on another scene)
    Weak<FocusScope> lastScope_;  // the topmost scope then (null: the screen itself)
    bool lastHadScope_ = false;   // whether there was one (a scope since destroyed is another screen)
};

} // namespace pictavo
