#include "game/gameplay/LetterField.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BoardEffects.h"
#include "game/gameplay/UIManager.h"

#include <cmath>

namespace pictavo {
namespace {
constexpr float kFrameWidth = 6;   // canvas units, inside the slot's rounded edge
constexpr float kFrameInset = 2;
constexpr float kCrossBadge = 36;  // the badge's disc, overhanging the slot's top-right corner
constexpr float kCrossTarget = 60; // the badge's tappable square, round the disc
constexpr float kLockSize = 20;

// A plain rectangle or a picture of assets/ui that takes no taps.
Image* Decoration(GameObject* parent, const std::string& name, Color color, const std::string& uiFile = {}) {
    GameObject* object = GameObject::Create(name, parent);
    auto* picture = object->AddComponent<Image>();
    if (!uiFile.empty()) picture->sprite = Resources::LoadAssetTexture("ui/" + uiFile);
    picture->color = color;
    picture->raycastTarget = false;
    return picture;
}
} // namespace

const std::string& LetterField::letter() const {
    static const std::string none;
    return text ? text->text : none;
}

void LetterField::PlayClip(const std::string& clip) {
    if (text) board::PlayClip(text->gameObject(), clip);
}

Image* LetterField::image() const { return gameObject()->GetComponentInChildren<Image>(true); }

GameObject* LetterField::body() const {
    Image* picture = image();
    return picture ? picture->gameObject() : gameObject();
}

void LetterField::SetTextColor(Color letterColor, Color fill) {
    if (text) text->color = letterColor;
    if (Image* picture = image()) picture->color = fill;
}

void LetterField::Lock(const std::string& upperLetter) {
    if (text) text->text = upperLetter;
    isLocked = true;
    isEmpty = false;
    if (!lockMark_) BuildLockMark();
    lockMark_->SetActive(true);
    ShowResting();
}

Color LetterField::RestingFill() const { return isLocked ? kLockedFill : Color::White(); }

Color LetterField::RestingTextColor() const { return isLocked ? kLockedText : Color::Black(); }

// The lock sits in the top-right corner, clear of the letter; the line runs under the letter.
void LetterField::BuildLockMark() {
    lockMark_ = GameObject::Create("LockMark", body());
    lockMark_->transform().Stretch();
    Image* lock = Decoration(lockMark_, "Lock", Color::White(), "lock.png");
    lock->preserveAspect = true;
    lock->gameObject()->transform().Place({1, 1}, {-3, -3}, {kLockSize, kLockSize}, {1, 1});
    Image* line = Decoration(lockMark_, "Underline", kLockedText);
    line->gameObject()->transform().Place({0.5f, 0}, {0, 12}, {30, 4});
}

void LetterField::BuildWrongMark() {
    wrongMark_ = GameObject::Create("WrongMark", body());
    wrongMark_->transform().Stretch(kFrameInset, kFrameInset, kFrameInset, kFrameInset);
    struct Edge {
        Vector2 anchorMin, anchorMax, pivot, size;
    };
    const Edge edges[] = {
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, kFrameWidth}}, // bottom
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, kFrameWidth}}, // top
        {{0, 0}, {0, 1}, {0, 0.5f}, {kFrameWidth, 0}}, // left
        {{1, 0}, {1, 1}, {1, 0.5f}, {kFrameWidth, 0}}, // right
    };
    for (const Edge& e : edges) {
        RectTransform& edge = Decoration(wrongMark_, "Frame", kWrongMark)->gameObject()->transform();
        edge.SetAnchors(e.anchorMin, e.anchorMax);
        edge.pivot = e.pivot;
        edge.anchoredPosition = {};
        edge.sizeDelta = e.size;
    }
    // A white ring round a dark disc with a white cross: plain in any colour vision and in grey. It
    // looks like a button and is one: a tap clears the answer.
    Image* target = Decoration(wrongMark_, "Cross", Color::Clear());
    target->raycastTarget = true;
    cross_ = target->gameObject();
    cross_->transform().Place({1, 1}, {6, 6}, {kCrossTarget, kCrossTarget});
    auto* clear = cross_->AddComponent<Button>();
    clear->transition = Button::Transition::None;
    clear->onClick.Add([] {
        if (UIManager* screen = UIManager::Instance()) screen->ClearAll();
    });
    Image* ring = Decoration(cross_, "Ring", Color::White(), "circle.png");
    ring->gameObject()->transform().Place({0.5f, 0.5f}, {0, 0}, {kCrossBadge + 4, kCrossBadge + 4});
    Image* disc = Decoration(ring->gameObject(), "Disc", kWrongMark, "circle.png");
    disc->gameObject()->transform().Stretch(2, 2, 2, 2);
    Image* mark = Decoration(ring->gameObject(), "Mark", Color::White(), "close.png");
    mark->gameObject()->transform().Stretch(8, 8, 8, 8);
}

void LetterField::ShowWrongMark(bool withCross) {
    if (!wrongMark_) BuildWrongMark();
    wrongMark_->SetActive(true);
    cross_->SetActive(withCross);
}

void LetterField::HideWrongMark() {
    if (wrongMark_) wrongMark_->SetActive(false);
}

bool LetterField::WrongMarkShown() const { return wrongMark_ && wrongMark_->activeInHierarchy(); }

bool LetterField::CrossShown() const { return WrongMarkShown() && cross_->activeSelf(); }

void LetterField::MakeGap() {
    if (text)
        if (auto* clips = text->gameObject()->GetComponent<Animation>()) clips->SetEnabled(false);
    if (Image* picture = image()) {
        picture->color = Color::White().WithAlpha(0);
        picture->raycastTarget = false;
    }
    SetEnabled(false);
}

void LetterField::AddClearButton() {
    auto* button = gameObject()->AddComponent<Button>();
    button->transition = Button::Transition::None;
    button->onClick.Add([this] {
        if (UIManager* screen = UIManager::Instance()) screen->ClearSlot(this);
    });
}

uint32_t LetterField::PointerEvents() const { return PointerMask::Drag | PointerMask::EndDrag; }

void LetterField::OnDrag(PointerEventData& data) {
    const DataManager* service = DataManager::Instance();
    if (!service || !service->RemoveClearButtons || isDragged) return;
    if (std::fabs(data.pressPosition.x - data.position.x) <= kSwipePixels) return;
    if (UIManager* screen = UIManager::Instance()) screen->ClearAll();
    isDragged = true;
}

} // namespace pictavo
