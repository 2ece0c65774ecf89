#include "game/scenes/GameScreenLayout.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace pictavo {
namespace {
constexpr float kContentWidth = 600;
constexpr float kCardMargin = 24;
// Fixed gaps between the blocks (top, card-answers, answers-tiles, tiles-hints, bottom); spare height
// is shared out among the inner ones.
constexpr float kGaps[5] = {12, 16, 24, 24, 8};
// Where the usual gaps would leave the picture under kRoomyCard (a long answer and three rows of
// tiles on a 375 × 667 pt phone), they close up to these first.
constexpr float kTightGaps[5] = {4, 6, 10, 10, 2};
constexpr float kRoomyCard = 300;

float Sum(const float (&gaps)[5]) {
    float sum = 0;
    for (float gap : gaps) sum += gap;
    return sum;
}
constexpr float kSpareShare[5] = {0.1f, 0.3f, 0.3f, 0.2f, 0.1f};

// The children a layout group places: a child that keeps its own rectangle (the hand over the
// tiles) takes no cell.
int ActiveChildren(const GameObject* parent) {
    int n = 0;
    if (!parent) return n;
    for (const auto& child : parent->children()) {
        const auto* element = child->GetComponent<LayoutElement>();
        const bool ownRectangle = element && element->enabled() && element->ignoreLayout;
        n += child->activeSelf() && !child->IsDestroyed() && !ownRectangle ? 1 : 0;
    }
    return n;
}

void PlaceTop(GameObject* object, float y, Vector2 size) {
    if (object) object->transform().Place({0.5f, 1}, {0, -y}, size, {0.5f, 1});
}
} // namespace

Rect GameScreenLayout::SafeAreaUnits() {
    Engine& engine = Engine::Get();
    const Vector2 canvas = engine.CanvasSize();
    const AppPlatform* platform = engine.services().platform;
    if (!platform) return {0, 0, canvas.x, canvas.y};
    const float scale = engine.CanvasScale();
    const Rect px = platform->SafeArea();
    Rect units{px.x / scale, px.y / scale, px.width / scale, px.height / scale};
    // A safe area outside the canvas (a stale one while the window resizes) is clipped to it.
    units = units.Intersect({0, 0, canvas.x, canvas.y});
    return units.width > 0 && units.height > 0 ? units : Rect{0, 0, canvas.x, canvas.y};
}

float GameScreenLayout::AnswerHeight() const {
    const int rows = std::max(1, ActiveChildren(lettersFields));
    return rows * rowHeight + (rows - 1) * rowSpacing;
}

float GameScreenLayout::BoardHeight() const {
    const int tiles = std::max(1, ActiveChildren(lettersBoard));
    const int rows = (tiles + tileColumns - 1) / tileColumns;
    return rows * tileRowHeight + (rows - 1) * tileSpacing;
}

// Rows of ten slots (a long wrapped word) lose their spacing and, if needed, shrink to fit.
void GameScreenLayout::FitRows() const {
    if (!lettersFields) return;
    for (const auto& row : lettersFields->children()) {
        auto* group = row->GetComponent<HorizontalLayoutGroup>();
        if (!group) continue;
        const int n = ActiveChildren(row.get());
        const float natural = n * slotWidth;
        group->spacing = n > 1 ? std::clamp((rowWidthLimit - natural) / float(n - 1), 0.f, slotSpacing) : 0;
        row->transform().localScale = natural > rowWidthLimit ? rowWidthLimit / natural : 1;
    }
}

float GameScreenLayout::Grown(float height) { return height * (1 + 0.5f * (Text::Scale() - 1)); }

void GameScreenLayout::LayoutChildren() {
    const Rect safe = SafeAreaUnits();
    // The top bar grows with the text in it: a quarter taller at 150 %.
    const float barHeight = Grown(topBarHeight);
    for (GameObject* bar : {topBar, coinBar})
        if (bar)
            bar->transform().Place({0, 0}, {safe.x + safe.width / 2, safe.y + safe.height}, {safe.width, barHeight},
                                   {0.5f, 1});
    const Rect area{safe.x, safe.y + bannerSpace, safe.width, std::max(1.f, safe.height - barHeight - bannerSpace)};
    FitRows();
    PlaceContent(area);
    PlacePopups(area); // clear of the top bar and of the banner
}

void GameScreenLayout::PlaceContent(const Rect& area) {
    if (!content) return;
    const float answer = AnswerHeight(), board = BoardHeight();
    const float hints = Grown(hintBarHeight); // its captions and prices grow with the text
    const float controls = answer + board + hints;
    const float (&baseGaps)[5] = area.height - controls - Sum(kGaps) < kRoomyCard ? kTightGaps : kGaps;
    const float fixed = controls + Sum(baseGaps);
    const float needed = fixed + minCard;
    scale_ = std::min({1.f, area.height / needed, area.width / kContentWidth});
    const float height = area.height / scale_;
    const float cardSide = std::clamp(height - fixed, minCard, std::min(maxCard, kContentWidth - 2 * kCardMargin));
    const float spare = std::max(0.f, height - fixed - cardSide);
    float gaps[5];
    for (int i = 0; i < 5; ++i) gaps[i] = baseGaps[i] + spare * kSpareShare[i];

    content->transform().Place({0, 0}, area.center(), {kContentWidth, height});
    content->transform().localScale = scale_;
    float y = gaps[0];
    PlaceTop(card, y, {cardSide, cardSide});
    y += cardSide + gaps[1];
    PlaceTop(answerArea, y, {kContentWidth, answer});
    y += answer + gaps[2];
    PlaceTop(lettersBoard, y, {kContentWidth, board});
    y += board + gaps[3];
    PlaceTop(hintBar, y, {kContentWidth, hints});
    // The confetti lives above the panels, in canvas units: it bursts from the card's centre.
    const float cardCentre = area.y + area.height - scale_ * (gaps[0] + cardSide / 2);
    if (confetti) confetti->transform().Place({0, 0}, {area.center().x, cardCentre}, {10, 10});
}

void GameScreenLayout::PlacePopups(const Rect& area) const {
    for (GameObject* popup : popupCards) {
        if (!popup || !popup->activeInHierarchy()) continue;
        auto& t = popup->transform();
        const Vector2 size = t.sizeDelta;
        const float fit = std::min({1.f, (area.height - 32) / size.y, (area.width - 32) / size.x});
        t.anchorMin = t.anchorMax = {0, 0};
        t.pivot = {0.5f, 0.5f};
        t.anchoredPosition = area.center();
        t.localScale = fit; // the pop-in clip scales the card's body, a child, not this holder
    }
}

} // namespace pictavo
