#pragma once
// Lays out the gameplay screen for any screen shape, every frame, inside the safe area: the top bar
// at the top, room for the banner ad at the bottom, and in between the picture card, the answer
// rows, the tile grid and the hint bar. The card takes what height is left (square, within limits);
// when even the smallest card does not fit (a wide 3:4 screen, a four-row answer), the whole block
// is scaled down to fit and centred. Popups are centred in the same room and scaled to fit.
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace pictavo {

class GameScreenLayout : public Component {
public:
    GameObject* topBar = nullptr;
    GameObject* coinBar = nullptr;       // the coin counter's bar, in the top bar's place
    GameObject* content = nullptr;       // the block that scales; 600 units wide
    GameObject* card = nullptr;
    GameObject* answerArea = nullptr;    // placed here; holds the rows, which shake inside it
    GameObject* lettersFields = nullptr; // rows of slots
    GameObject* lettersBoard = nullptr;  // the tile grid
    GameObject* hintBar = nullptr;
    GameObject* confetti = nullptr;
    // Card holders of the popups, centred between the top bar and the banner and scaled to fit; their
    // animated body is a child.
    std::vector<GameObject*> popupCards;

    float topBarHeight = 96;
    float bannerSpace = 100;
    float minCard = 220, maxCard = 460;
    float rowHeight = 85, rowSpacing = 8;
    float tileRowHeight = 85, tileSpacing = 10;
    int tileColumns = 7;
    float hintBarHeight = 130; // the hint buttons with their captions
    float slotWidth = 60, slotSpacing = 6, rowWidthLimit = 576;

    void LayoutChildren() override;

    // The safe area in canvas units (y up, origin bottom-left).
    static Rect SafeAreaUnits();
    // A bar's height at the current text size: a quarter more at 150 %, for the labels in it.
    static float Grown(float height);
    // The scale the content block got in the last layout.
    float ContentScale() const { return scale_; }

private:
    float AnswerHeight() const;
    float BoardHeight() const;
    void FitRows() const;
    void PlaceContent(const Rect& area);
    void PlacePopups(const Rect& area) const;
    float scale_ = 1;
};

} // namespace pictavo
