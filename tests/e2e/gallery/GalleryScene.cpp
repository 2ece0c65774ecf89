#include "GalleryScene.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "game/scenes/Palette.h"

#include <string>

namespace pictavo::gallery {
namespace {
using namespace pictavo::ui;

// Anchored to the top centre of the parent, `top` units below its top edge.
void AtTop(GameObject* o, float top, Vector2 size) { o->transform().Place({0.5f, 1}, {0, -top}, size, {0.5f, 1}); }

Text* AddLabel(GameObject* o, const std::string& text, float size, Color color, FontStyle font = FontStyle::Bold) {
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->font = font;
    return t;
}

// The coin goes back and forth along the bottom for as long as the scene lives.
void Swing(GameObject* coin, bool right) {
    Weak<GameObject> weak(coin);
    Tween::MoveAnchoredTo(coin, {right ? 200.f : -200.f, 60}, 1.5f, Ease::InOutSine, [weak, right] {
        if (GameObject* c = weak.get()) Swing(c, !right);
    });
}

void BuildGallery() {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<CanvasScaler>();

    // Title: Latin, Turkish, Cyrillic and pictographs (a ZWJ sequence among them) on one line.
    auto* title = GameObject::Create("Title", canvas);
    AtTop(title, 24, {560, 70});
    Text* titleText = AddLabel(title, "Gallery İĞŞ ığş Привет \U0001F468\u200D\U0001F4BC\U0001F431", 34, Color::White());
    titleText->shrinkToFit = true;

    // Three swatches in a row: the checks look for these colours.
    auto* swatches = GameObject::Create("Swatches", canvas);
    AtTop(swatches, kSwatchTopFromTop, {3 * kSwatchWidth + 2 * kSwatchSpacing, kSwatchHeight});
    auto* row = swatches->AddComponent<HorizontalLayoutGroup>();
    row->spacing = kSwatchSpacing;
    row->childAlignment = TextAnchor::MiddleCenter;
    const Color swatchColors[3] = {colors::Gold, colors::Success, colors::Error};
    const char* swatchNames[3] = {"Gold", "Success", "Error"};
    for (int i = 0; i < 3; ++i) {
        auto* s = GameObject::Create(swatchNames[i], swatches);
        s->transform().SetSize({kSwatchWidth, kSwatchHeight});
        s->AddComponent<Image>()->color = swatchColors[i];
    }

    // A nine-slice card with a button and a counter.
    auto* card = GameObject::Create("Card", canvas);
    AtTop(card, 220, {540, 150});
    auto* cardImage = SetSprite(card->AddComponent<Image>(), "panel.png");
    cardImage->color = Color::White();
    auto* counter = GameObject::Create("Counter", card);
    counter->transform().Place({1, 0.5f}, {-24, 0}, {220, 60}, {1, 0.5f});
    Text* counterText = AddLabel(counter, "Taps: 0", 30, colors::TextDark, FontStyle::Regular);
    counterText->alignment = TextAnchor::MiddleRight;
    auto* buttonObject = GameObject::Create("TapButton", card);
    buttonObject->transform().Place({0, 0.5f}, {24, 0}, {250, 90}, {0, 0.5f});
    auto* buttonImage = SetSprite(buttonObject->AddComponent<Image>(), "button.png");
    buttonImage->color = colors::Gold;
    auto* button = buttonObject->AddComponent<Button>();
    buttonObject->AddComponent<Animator>();
    auto* buttonLabel = GameObject::Create("Text", buttonObject);
    buttonLabel->transform().Stretch();
    AddLabel(buttonLabel, "Tap me", 28, colors::TextDark);
    auto* burstObject = GameObject::Create("Confetti", buttonObject);
    burstObject->transform().Stretch();
    auto* burst = burstObject->AddComponent<ParticleBurst>();
    burst->count = 30;
    Weak<Text> weakCounter(counterText);
    Weak<ParticleBurst> weakBurst(burst);
    Weak<GameObject> weakCounterObject(counter);
    auto taps = std::make_shared<int>(0);
    button->onClick.Add([=] {
        ++*taps;
        if (Text* t = weakCounter.get()) t->text = "Taps: " + std::to_string(*taps);
        if (ParticleBurst* b = weakBurst.get()) b->Play();
        if (GameObject* c = weakCounterObject.get()) Tween::ShakePosition(c, {0.08f, 0}, 0.3f);
        Log::Info("Gallery button tapped " + std::to_string(*taps) + " times");
    });
    auto* animator = buttonObject->GetComponent<Animator>();
    Weak<Button> weakButton(button);
    Weak<Animator> weakAnimator(animator);
    // The pressed look follows the button (scale 0.94 while held).
    struct PressWatcher : Component {
        Weak<Button> button;
        Weak<Animator> animator;
        void Update() override {
            if (Button* b = button.get())
                if (Animator* a = animator.get(); a && a->GetBool("isPressed") != b->IsPressed()) a->SetBool("isPressed", b->IsPressed());
        }
    };
    auto* watcher = buttonObject->AddComponent<PressWatcher>();
    watcher->button = weakButton;
    watcher->animator = weakAnimator;

    // Letter tiles in a grid; each pops in (FadeIn) when it appears.
    auto* tiles = GameObject::Create("Tiles", canvas);
    AtTop(tiles, 400, {7 * 60 + 6 * 8, 85});
    auto* grid = tiles->AddComponent<GridLayoutGroup>();
    grid->cellSize = {60, 85};
    grid->spacing = {8, 8};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 7;
    const char* letters[7] = {"P", "İ", "C", "T", "Ş", "V", "Ж"};
    for (int i = 0; i < 7; ++i) {
        auto* tile = GameObject::Create("Tile" + std::to_string(i), tiles);
        auto* image = SetSprite(tile->AddComponent<Image>(), "tile.png");
        image->color = colors::Gold;
        tile->AddComponent<Animation>()->playOnEnable = "FadeIn";
        auto* letter = GameObject::Create("Letter", tile);
        letter->transform().Stretch();
        AddLabel(letter, letters[i], 44, colors::TextDark);
    }

    // A scroll view of rows; the label under it says when it has been scrolled.
    auto* view = GameObject::Create("ScrollView", canvas);
    AtTop(view, 510, {540, 260});
    view->AddComponent<Image>()->color = colors::Soft;
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = GameObject::Create("Content", view);
    content->transform().Place({0.5f, 1}, {0, 0}, {540, 0}, {0.5f, 1});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = 6;
    column->padding = {12, 12, 12, 12};
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    column->fitHeight = true;
    for (int i = 0; i < 12; ++i) {
        auto* r = GameObject::Create("Row" + std::to_string(i), content);
        r->transform().SetSize({516, 56});
        r->AddComponent<Image>()->color = i % 2 ? Color::White() : colors::Locked;
        auto* label = GameObject::Create("Label", r);
        label->transform().Stretch(16, 0, 16, 0);
        Text* t = AddLabel(label, "Row " + std::to_string(i + 1) + " \U0001F388", 26, i % 2 ? colors::TextDark : Color::White(),
                           FontStyle::Regular);
        t->alignment = TextAnchor::MiddleLeft;
    }
    scroll->content = Weak<GameObject>(content);
    auto* status = GameObject::Create("ScrollStatus", canvas);
    AtTop(status, 780, {540, 40});
    Text* statusText = AddLabel(status, "Not scrolled", 24, Color::White(), FontStyle::Regular);
    Weak<Text> weakStatus(statusText);
    scroll->onValueChanged.Add([weakStatus](Vector2 position) {
        if (Text* t = weakStatus.get(); t && position.y < 0.95f) t->text = "Scrolled";
    });

    // A coin that swings along the bottom (a tween that never stops: the loop stays busy here).
    auto* coin = GameObject::Create("Coin", canvas);
    coin->transform().Place({0.5f, 0}, {-200, 60}, {64, 64});
    auto* coinImage = coin->AddComponent<Image>();
    coinImage->sprite = Resources::LoadAssetTexture("ui/coin.png");
    coinImage->preserveAspect = true;
    auto* layoutFree = coin->AddComponent<LayoutElement>();
    layoutFree->ignoreLayout = true;
    Swing(coin, true);
}
} // namespace

void RegisterGalleryScene() { Engine::RegisterScene("Gallery", BuildGallery); }

} // namespace pictavo::gallery
