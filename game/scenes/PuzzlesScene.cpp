// "PuzzlesScene": the level grid of the current category (two columns of 279 × 190 cells with the
// puzzle pictures: solved with a green check, the current one glowing, the rest violet and locked)
// and the share panel of a solved puzzle.
#include "engine/Engine.h"
#include "engine/TextUtil.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/DataManager.h"
#include "game/data/LocalizedText.h"
#include "game/menus/GridLevelPopup.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/PersistentServices.h"
#include "game/services/SharePanel.h"

namespace pictavo {
namespace {
using namespace ui;

constexpr Vector2 kCell{GridLevelPopup::kCellWidth, GridLevelPopup::kCellHeight};

// A gold frame around the current cell; it pulses.
GameObject* BuildGlow(GameObject* cell) {
    auto* glow = GameObject::Create("Glow", cell);
    Stretch(glow, -4, -4, -4, -4);
    const float w = 6;
    const struct { Vector2 min, max; Vector2 size; } edges[] = {
        {{0, 1}, {1, 1}, {0, w}}, {{0, 0}, {1, 0}, {0, w}}, {{0, 0}, {0, 1}, {w, 0}}, {{1, 0}, {1, 1}, {w, 0}}};
    for (const auto& e : edges) {
        auto* edge = GameObject::Create("Edge", glow);
        edge->transform().SetAnchors(e.min, e.max);
        edge->transform().pivot = {e.min.x == e.max.x ? e.min.x : 0.5f, e.min.y == e.max.y ? e.min.y : 0.5f};
        edge->transform().sizeDelta = e.size;
        auto* image = edge->AddComponent<Image>();
        image->color = colors::Gold;
        image->raycastTarget = false;
    }
    return glow;
}

// The cell: 0 picture (with a placeholder for a missing one), 1 solved check, 2 the pictograph
// line, 3 lock, 4 glow.
GameObject* BuildCell(GameObject* parent) {
    auto* cell = GameObject::Create("LevelCell", parent);
    cell->transform().sizeDelta = kCell;
    SetSprite(cell->AddComponent<Image>(), "pill.png")->color = Color::White();
    cell->AddComponent<Button>();

    auto* picture = GameObject::Create("Picture", cell);
    Stretch(picture, 14, 12, 14, 12);
    auto* image = picture->AddComponent<Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    Text* placeholder = Label(picture, "Placeholder", "?", 72, colors::Violet);
    Stretch(placeholder->gameObject());

    Image* check = Icon(cell, "Solved", "check.png", {56, 56});
    Place(check->gameObject(), {1, 1}, {-30, -30}, {56, 56});

    auto* line = GameObject::Create("ImageText", cell);
    Place(line, {0.5f, 0}, {0, 34}, {220, 56});
    SetSprite(line->AddComponent<Image>(), "pill.png")->color = Color::Black().WithAlpha(0.45f);
    line->GetComponent<Image>()->raycastTarget = false;
    Text* emoji = Label(line, "Text", "", 38, Color::White());
    Stretch(emoji->gameObject(), 8, 0, 8, 0);

    Image* lock = Icon(cell, "Lock", "lock.png", {84, 84});
    Place(lock->gameObject(), {0.5f, 0.5f}, {0, 8}, {84, 84});
    BuildGlow(cell);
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

GameObject* BuildSharePanel(GameObject* root) {
    GameObject* popup = Backdrop(root, "SharePanel");
    GameObject* card = Panel(popup, "Card");
    Place(card, {0.5f, 0.5f}, {0, 0}, {520, 700});
    auto* share = popup->AddComponent<SharePanel>();

    auto* picture = GameObject::Create("Picture", card);
    Place(picture, {0.5f, 1}, {0, -190}, {320, 320});
    share->image = picture->AddComponent<Image>();
    share->image->preserveAspect = true;
    share->imageText = Label(card, "ImageText", "", 52, colors::TextDark);
    Place(share->imageText->gameObject(), {0.5f, 1}, {0, -392}, {460, 70});
    share->answerText = Label(card, "Answer", "", 40, colors::TextDark);
    Place(share->answerText->gameObject(), {0.5f, 1}, {0, -440}, {460, 56});
    share->messageText = KeyLabel(card, "Message", ElementType::challenge_hint, 22,
                                  Color::FromBytes(0x6B, 0x66, 0x80), FontStyle::Regular);
    Place(share->messageText->gameObject(), {0.5f, 1}, {0, -500}, {440, 60});

    share->shareBtn = KeyButton(card, "ShareButton", ElementType::share_button, 30, colors::Gold, colors::TextDark, true);
    Place(share->shareBtn->gameObject(), {0.5f, 0}, {0, 130}, {360, 92});
    share->backBtn = KeyButton(card, "BackButton", ElementType::back_button, 26, colors::Soft, colors::TextDark);
    Place(share->backBtn->gameObject(), {0.5f, 0}, {0, 46}, {240, 70});
    popup->SetActive(false);
    return popup;
}

void BuildPuzzlesScene() {
    EnsurePersistentServices();
    GameObject* root = ScreenRoot();
    auto* gridObject = GameObject::Create("GridLevel", root);
    Stretch(gridObject);

    GameObject* bar = TopBar(gridObject);
    Button* back = IconButton(bar, "BackButton", "back.png");
    Place(back->gameObject(), {0, 0.5f}, {60, 0}, {72, 72});
    Text* heading = Label(bar, "Title", "", 34, Color::White());
    Place(heading->gameObject(), {0.5f, 0.5f}, {0, 0}, {280, 60});
    Text* coins = CoinPill(bar, false);
    Place(coins->gameObject()->parent(), {1, 0.5f}, {-110, 0}, {172, 64});

    auto* scroll = GameObject::Create("ScrollView", gridObject);
    Stretch(scroll, 0, 0, 0, 112);
    auto* view = scroll->AddComponent<ScrollRect>();

    auto* grid = gridObject->AddComponent<GridLevelPopup>();
    grid->gridCellTemplate = Prefab(BuildCell);
    grid->backBtn = back;
    grid->ScrollView = view;
    grid->viewPortTransfrom = &scroll->transform();
    grid->container = Prefab(BuildContainer);
    grid->coinsText = coins;
    grid->titleText = heading;
    grid->sharePanel = BuildSharePanel(root);
}
} // namespace

void RegisterPuzzlesScene() { Engine::RegisterScene("PuzzlesScene", BuildPuzzlesScene); }

} // namespace pictavo
