// "PuzzlesScene": the level grid of the current category (two columns of 279 × 190 cells with the
// puzzle pictures: solved with a green check, the current one glowing, the rest violet and locked)
// and the share panel of a solved puzzle.
#include "engine/Engine.h"
#include "engine/TextUtil.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopIn.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/CoinCounter.h"
#include "game/data/DataManager.h"
#include "game/menus/GridLevelPopup.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/PersistentServices.h"
#include "game/scenes/SceneWiring.h"
#include "game/services/SharePanel.h"

namespace pictavo {
namespace {
using namespace ui;
using gamescene::Wire;

constexpr Vector2 kCell{GridLevelPopup::kCellWidth, GridLevelPopup::kCellHeight};
constexpr float kTitleGap = 16; // units between the grid's title and the buttons beside it

// The glow behind the current cell: a soft gold halo and a gold rim.
GameObject* BuildGlow(GameObject* parent) {
    auto* glow = GameObject::Create("Glow", parent);
    Image* halo = Icon(glow, "Halo", "glow.png", {0, 0}, colors::Gold.WithAlpha(0.9f));
    halo->preserveAspect = false;
    Stretch(halo->gameObject(), -40, -40, -40, -40);
    auto* rim = SetSprite(glow->AddComponent<Image>(), "pill.png");
    rim->color = colors::Gold;
    rim->raycastTarget = false;
    return glow;
}

// The cell: 0 picture (with a placeholder for a missing one), 1 solved check, 2 the pictograph
// line, 3 lock.
GameObject* BuildCell(GameObject* parent) {
    auto* cell = GameObject::Create("LevelCell", parent);
    cell->transform().sizeDelta = kCell;
    cell->transform().holdsSubtree = true; // its parts lie within it: skipped whole when scrolled away
    SetSprite(cell->AddComponent<Image>(), "pill.png")->color = Color::White();
    Pressable(cell->AddComponent<Button>());

    auto* picture = GameObject::Create("Picture", cell);
    Stretch(picture, 14, 12, 14, 12);
    auto* image = picture->AddComponent<Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    Text* placeholder = Label(picture, "Placeholder", "?", 72, colors::Violet);
    Stretch(placeholder->gameObject());
    placeholder->followsTextSize = false; // stands for the picture

    Image* check = Icon(cell, "Solved", "check.png", {56, 56});
    Place(check->gameObject(), {1, 1}, {-30, -30}, {56, 56});

    // A small badge on the bottom edge: the pictographs the player was given.
    auto* line = GameObject::Create("ImageText", cell);
    Place(line, {0.5f, 0}, {0, 20}, {132, 40});
    Image* badge = SetSprite(line->AddComponent<Image>(), "pill.png");
    badge->color = colors::Indigo.WithAlpha(0.85f);
    badge->slicePixelsPerUnit = 44.f / 20.f;
    badge->raycastTarget = false;
    Text* emoji = Label(line, "Text", "", 26, Color::White());
    Stretch(emoji->gameObject(), 8, 0, 8, 0);
    emoji->followsTextSize = false; // the puzzle's pictographs, sized with their badge

    Image* lock = Icon(cell, "Lock", "lock.png", {84, 84});
    Place(lock->gameObject(), {0.5f, 0.5f}, {0, 8}, {84, 84});

    // The puzzle's number in the top-left corner, on every cell (GridLevelPopup sets it).
    auto* number = GameObject::Create("Number", cell);
    Place(number, {0, 1}, {14, -12}, {60, 42}, {0, 1});
    Image* numberBadge = SetSprite(number->AddComponent<Image>(), "pill.png");
    numberBadge->color = colors::Indigo.WithAlpha(0.85f);
    numberBadge->slicePixelsPerUnit = 44.f / 20.f;
    numberBadge->raycastTarget = false;
    Stretch(Label(number, "Text", "", 26, Color::White())->gameObject(), 6, 0, 6, 0);
    return cell;
}

GameObject* BuildContainer(GameObject* parent) {
    auto* container = GameObject::Create("Container", parent);
    auto& rt = container->transform();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.pivot = {0.5f, 1};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, 0};
    auto* grid = container->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->spacing = {12, 14};
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding.top = 6;
    grid->padding.bottom = 24;
    grid->fitHeight = true;
    return container;
}

// Shown in place of the buttons while a challenge screenshot is taken: the logo on a soft strip.
GameObject* BuildChallengeStrip(GameObject* card) {
    GameObject* strip = GameObject::Create("ChallengePanel", card);
    Place(strip, {0.5f, 0}, {0, 110}, {456, 170});
    Image* band = SetSprite(strip->AddComponent<Image>(), "pill.png");
    band->color = colors::Soft;
    band->raycastTarget = false;
    Image* logo = Icon(strip, "Logo", "logo.png", {360, 107});
    Place(logo->gameObject(), {0.5f, 0.5f}, {0, 0}, {360, 107});
    strip->SetActive(false);
    return strip;
}

GameObject* BuildSharePanel(GameObject* root) {
    GameObject* popup = Backdrop(root, "SharePanel", colors::Backdrop)->gameObject();
    GameObject* card = Panel(popup, "Card");
    Place(card, {0.5f, 0.5f}, {0, 0}, {520, 760});
    PopIn::Attach(popup, card, popup->GetComponent<Image>());
    auto* share = popup->AddComponent<SharePanel>();

    auto* picture = GameObject::Create("Picture", card);
    Place(picture, {0.5f, 1}, {0, -180}, {300, 300});
    Wire(share->TaskImage, picture->AddComponent<Image>(), "SharePanel.TaskImage");
    share->TaskImage->preserveAspect = true;
    Wire(share->imageText, Label(card, "ImageText", "", 52, colors::TextDark), "SharePanel.imageText");
    Place(share->imageText->gameObject(), {0.5f, 1}, {0, -372}, {460, 56});
    share->imageText->followsTextSize = false; // the puzzle's pictographs
    Wire(share->wordText, Label(card, "Answer", "", 40, colors::TextDark), "SharePanel.wordText");
    share->wordText->shrinkToFit = true; // long answers, and their spaced-out blanks, stay on one line
    share->wordText->minFontSize = 22;
    Place(share->wordText->gameObject(), {0.5f, 1}, {0, -428}, {460, 56});
    Wire(share->messageText, Label(card, "Message", "", 22, colors::TextMuted, FontStyle::Regular), "SharePanel.messageText");
    Place(share->messageText->gameObject(), {0.5f, 1}, {0, -492}, {440, 64});

    GameObject* buttons = GameObject::Create("Buttons", card);
    Stretch(buttons);
    Wire(share->buttonGroup, buttons, "SharePanel.buttonGroup");
    Wire(share->shareBtn, KeyButton(buttons, "ShareButton", ElementType::share_button, 30, colors::Gold, colors::TextDark, true),
         "SharePanel.shareBtn");
    Place(share->shareBtn->gameObject(), {0.5f, 0}, {0, 144}, {360, 92});
    Wire(share->backBtn, KeyButton(buttons, "BackButton", ElementType::back_button, 26, colors::Soft, colors::TextDark),
         "SharePanel.backBtn");
    Place(share->backBtn->gameObject(), {0.5f, 0}, {0, 56}, {240, 72});
    Wire(share->challengePanel, BuildChallengeStrip(card), "SharePanel.challengePanel");
    KeyScope(popup, share->shareBtn, share->backBtn);
    popup->SetActive(false);
    return popup;
}

void BuildPuzzlesScene() {
    EnsurePersistentServices();
    GameObject* root = ScreenRoot();
    auto* gridObject = GameObject::Create("GridLevel", root);
    Stretch(gridObject);

    GameObject* bar = TopBar(gridObject);
    Button* back = Pressable(IconButton(bar, "BackButton", "back.png"));
    back->gameObject()->AddComponent<ScreenBack>();
    Place(back->gameObject(), {0, 0.5f}, {60, 0}, {72, 72});
    // Centred in the room between the back button and the coin pill, a clear gap from each (the
    // back button reaches 96 units in, the pill 196); a long category name shrinks to fit.
    Text* heading = Label(bar, "Title", "", 34, Color::White());
    Stretch(heading->gameObject(), 96 + kTitleGap, 18, 196 + kTitleGap, 18);
    heading->shrinkToFit = true;
    heading->minFontSize = 20;
    Text* coins = CoinPill(bar, false);
    // Every digit here; it follows the balance as the coins of a board just left land.
    CoinCounter::Follow(coins, CoinCounter::Style::Digits);
    Place(coins->gameObject()->parent(), {1, 0.5f}, {-110, 0}, {172, 64});

    auto* scroll = GameObject::Create("ScrollView", gridObject);
    Stretch(scroll, 0, 0, 0, 112);
    auto* view = scroll->AddComponent<ScrollRect>();

    auto* grid = gridObject->AddComponent<GridLevelPopup>();
    grid->gridCellTemplate = Prefab(BuildCell);
    grid->currentGlow = Prefab(BuildGlow);
    Wire(grid->backBtn, back, "GridLevelPopup.backBtn");
    Wire(grid->ScrollView, view, "GridLevelPopup.ScrollView");
    Wire(grid->viewPortTransfrom, &scroll->transform(), "GridLevelPopup.viewPortTransfrom");
    grid->container = Prefab(BuildContainer);
    Wire(grid->coinsText, coins, "GridLevelPopup.coinsText");
    Wire(grid->titleText, heading, "GridLevelPopup.titleText");
    // Popups darken the whole screen, notch strips included: they sit beside the safe area.
    Wire(grid->sharePanel, BuildSharePanel(nullptr), "GridLevelPopup.sharePanel");
    // Weak: the share panel is not under the grid; either may go first when the scene is left.
    Weak<SharePanel> panel = grid->sharePanel->GetComponent<SharePanel>();
    grid->OnSolvedPuzzleTapped.Add([panel](const TaskExample& task, TexturePtr sprite) {
        if (SharePanel* share = panel.get())
            share->SetUp(task.rightAnswer, sprite, task.openRange.value_or(std::vector<int32_t>{}),
                         task.imageText.value_or(""), task.displayAnswer);
    });
}
} // namespace

void RegisterPuzzlesScene() { Engine::RegisterScene("PuzzlesScene", BuildPuzzlesScene); }

} // namespace pictavo
