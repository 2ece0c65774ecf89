// The gameplay scene "GameScene": the top bar (back, category and level) with the coin counter in
// it, the picture card, the answer rows, the tile grid, the hint bar, and the popups; the level
// state and the screen's controller, wired to all of it. Every size follows the game's look; GameScreenLayout fits the
// blocks to the screen and its safe area.
#include "engine/AppOptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/ui/Animation.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/GrowWithText.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "game/common/CoinCounter.h"
#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"
#include "game/data/LocalizedText.h"
#include "game/gameplay/HintPopup.h"
#include "game/gameplay/LettersBoard.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Letter.h"
#include "game/gameplay/LetterField.h"
#include "game/gameplay/UIManager.h"
#include "game/scenes/DimWhenDisabled.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameScreenLayout.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/PersistentServices.h"
#include "game/scenes/SceneWiring.h"
#include "game/scenes/Palette.h"
#include "game/services/GameplayShareBtn.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace pictavo {
namespace {
using namespace ui;
using gamescene::kTopBarHeight;
using gamescene::Wire;

constexpr float kLetterSize = 44;
constexpr Vector2 kHintButton{120, 130};
constexpr float kCaptionHeight = 26; // the hint's name under its price badge
constexpr float kBadgeHeight = 34;
constexpr float kBadgeBottom = kCaptionHeight + 4; // from the hint button's bottom
constexpr float kBadgeTop = kBadgeBottom + kBadgeHeight;
constexpr float kFaceBottom = kCaptionHeight + 18;
constexpr Color kPillTint{0, 0, 0, 0.28f};
// The top bar: Back's right edge, the coin pill's distance from the right edge and its width (at
// 150 % it grows by kPillGrowth / 2), and the gap the category and level keep from both.
constexpr float kBackRight = 84;
constexpr float kPillRight = 20, kPillWidth = 148, kPillGrowth = 0.3f;
constexpr float kPillWidthAtLargest = kPillWidth * (1 + kPillGrowth / 2);
constexpr float kTitleGap = 16;
constexpr Color kPictographBacking = Color::FromBytes(0xFF, 0xEC, 0xDF);

GameObject* Make(const std::string& name, GameObject* parent) { return GameObject::Create(name, parent); }

// ---- templates -------------------------------------------------------------------------------------

// A gold letter tile, invisible until the board shows it.
GameObject* MakeTile(GameObject* parent) {
    GameObject* tile = Make("Tile", parent);
    tile->transform().sizeDelta = LettersBoard::kCellSize;
    auto* image = SetSprite(tile->AddComponent<Image>(), "tile.png");
    image->color = colors::Gold;
    image->SetEnabled(false);
    auto* button = tile->AddComponent<Button>();
    button->targetGraphic.Reset(image);
    tile->AddComponent<Animation>();
    Text* label = Label(tile, "Text", "", kLetterSize, colors::TextDark);
    Stretch(label->gameObject(), 0, 6, 0, 0); // centred above the tile's darker bottom edge
    label->shrinkToFit = false;
    label->followsTextSize = false; // as large as the tile lets it be already
    label->SetEnabled(false);
    Wire(tile->AddComponent<Letter>()->textField, label, "Letter.textField");
    return tile;
}

// A white answer slot; its picture and letter sit on a child so shakes and pops are not undone by the row.
GameObject* MakeSlot(GameObject* parent) {
    GameObject* slot = Make("Slot", parent);
    slot->transform().sizeDelta = LettersBoard::kCellSize;
    GameObject* body = Make("Body", slot);
    Stretch(body);
    SetSprite(body->AddComponent<Image>(), "slot.png");
    Text* label = Label(body, "Text", "", kLetterSize, Color::Black());
    Stretch(label->gameObject());
    label->shrinkToFit = false;
    label->followsTextSize = false; // the same size as the tile's letter
    label->gameObject()->AddComponent<Animation>();
    Wire(slot->AddComponent<LetterField>()->text, label, "LetterField.text");
    return slot;
}

GameObject* MakeRow(GameObject* parent) {
    GameObject* row = Make("Row", parent);
    row->transform().sizeDelta = LettersBoard::kCellSize;
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 6;
    group->childAlignment = TextAnchor::MiddleCenter;
    return row;
}

// ---- the board screen --------------------------------------------------------------------------------

struct Card {
    GameObject* root;
    Image* picture;
    Text* pictographs;
};

Card BuildCard(GameObject* content) {
    GameObject* card = Panel(content, "Card");
    GameObject* pictureObject = Make("Picture", card);
    pictureObject->tag = "winImage";
    Stretch(pictureObject, 10, 10, 10, 10);
    auto* picture = pictureObject->AddComponent<Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    // The pictograph line sits on a soft backing like the one of the drawn pictures.
    GameObject* line = Make("TaskText", card);
    Stretch(line, 10, 10, 10, 10);
    SetSprite(line->AddComponent<Image>(), "slot.png")->color = kPictographBacking;
    line->GetComponent<Image>()->raycastTarget = false;
    auto* pictographs = line->AddComponent<Text>();
    pictographs->font = FontStyle::Bold;
    pictographs->fontSize = 120;
    pictographs->shrinkToFit = true;
    pictographs->minFontSize = 40;
    pictographs->followsTextSize = false; // the puzzle's picture, as large as the card
    pictographs->gameObject()->SetActive(false);
    return {card, picture, pictographs};
}

// The in-game share button: it rests inside the card's lower-right corner and slides off to the
// right, past the screen's edge, between its visits.
void BuildShareButton(GameObject* card) {
    const auto& tuning = GameConfig::Get().share;
    Button* button = IconButton(card, "ShareButton", "share.png", colors::Violet, Color::White());
    auto* share = button->gameObject()->AddComponent<GameplayShareBtn>();
    share->leftPosition = {-52, 52};
    share->rightPosition = {260, 52};
    share->repeatTime = tuning.repeatTime;
    share->timeOfTravel = tuning.timeOfTravel;
    Place(button->gameObject(), {1, 0}, share->rightPosition, {76, 76});
}

// The rows stack inside an area the screen layout places, so the wrong-answer shake of the rows is
// not undone by the layout.
GameObject* BuildAnswerRows(GameObject* content) {
    GameObject* area = Make("AnswerArea", content);
    GameObject* rows = Make("LettersFields", area);
    Stretch(rows);
    auto* group = rows->AddComponent<VerticalLayoutGroup>();
    group->spacing = 8;
    group->childAlignment = TextAnchor::UpperCenter;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    return rows;
}

GameObject* BuildTileGrid(GameObject* content) {
    GameObject* board = Make("LettersBoard", content);
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 7;
    grid->spacing = {10, 10};
    grid->childAlignment = TextAnchor::UpperCenter;
    board->AddComponent<LettersBoard>();
    return board;
}

// A small badge with an icon and a number (a hint's price) at the bottom of a hint button.
Text* PriceBadge(GameObject* button, const std::string& icon, Color tint) {
    auto* badge = Make("Badge", button);
    Place(badge, {0.5f, 0}, {0, kBadgeBottom}, {88, kBadgeHeight}, {0.5f, 0});
    GrowWithText::On(badge, {0.3f, 0.3f}, {0, 1}); // above the taller caption, room for the price
    SetSprite(badge->AddComponent<Image>(), "pill.png")->color = tint;
    badge->GetComponent<Image>()->raycastTarget = false;
    Image* coin = Icon(badge, "Icon", icon, {24, 24});
    Place(coin->gameObject(), {0, 0.5f}, {8, 0}, {24, 24}, {0, 0.5f});
    Text* amount = Label(badge, "Amount", "", 22, colors::TextDark);
    Stretch(amount->gameObject(), 32, 0, 8, 0);
    return amount;
}

// A button of the hint bar: its picture, the price badge and, under them, what it does in the played
// language (no caption for the free coins, whose badge says it all).
Button* HintButton(GameObject* bar, const std::string& name, const std::string& picture, Text*& price,
                   std::optional<ElementType> caption, const std::string& badgeIcon = "coin.png",
                   Color badgeTint = Color::White()) {
    GameObject* go = Make(name, bar);
    go->transform().sizeDelta = kHintButton;
    GrowWithText::On(go, {0.3f, 0.25f}); // the bar lays them out side by side, wider and taller
    GameObject* face = Make("Face", go);
    // At the top: as the text grows the button grows below it, for the caption and the badge.
    Place(face, {0.5f, 1}, {0, 0}, {kHintButton.x - 8, kHintButton.y - kFaceBottom}, {0.5f, 1});
    SetSprite(face->AddComponent<Image>(), "button.png")->color = Color::White().WithAlpha(0.16f);
    face->GetComponent<Image>()->raycastTarget = false;
    // The picture keeps above the price badge, which overlaps the face's lower edge: none of it is
    // hidden under the badge.
    GameObject* pictureObject = Make("Picture", face);
    Stretch(pictureObject, 18, kBadgeTop - kFaceBottom + 8, 18, 4);
    auto* image = pictureObject->AddComponent<Image>();
    image->sprite = Resources::LoadTexture(picture);
    image->preserveAspect = true;
    image->raycastTarget = false;
    go->AddComponent<Image>()->color = Color::Clear();
    auto* button = go->AddComponent<Button>();
    button->targetGraphic.Reset(face->GetComponent<Image>());
    price = PriceBadge(go, badgeIcon, badgeTint);
    if (caption) {
        Text* label = KeyLabel(go, "Caption", *caption, 20);
        Place(label->gameObject(), {0.5f, 0}, {0, 0}, {kHintButton.x + 8, kCaptionHeight}, {0.5f, 0});
        GrowWithText::On(label->gameObject(), {0.35f, 1}); // as wide as the button and its gap
        label->wrap = false;
        label->shrinkToFit = true;
        label->minFontSize = 14;
    }
    go->AddComponent<DimWhenDisabled>();
    return Pressable(button);
}

struct HintBar {
    GameObject* root;
    std::array<Button*, kHints.size()> buttons; // by hint index
    std::array<Text*, kHints.size()> prices;
    Button* earnCoins;
};

HintBar BuildHintBar(GameObject* content) {
    HintBar bar{Make("HintBar", content), {}, {}, nullptr};
    auto* group = bar.root->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 14;
    group->childAlignment = TextAnchor::MiddleCenter;
    // The hint table from its last row, the cheapest, to its first; then the free coins.
    for (size_t i = kHints.size(); i-- > 0;) {
        const HintInfo& hint = kHints[i];
        bar.buttons[i] = HintButton(bar.root, hint.button, std::string("Hints/") + hint.picture, bar.prices[i], hint.captionKey);
    }
    Text* reward = nullptr;
    bar.earnCoins = HintButton(bar.root, "EarnCoins", "earn_coins", reward, std::nullopt, "video.png", colors::Success);
    reward->text = "+" + std::to_string(GameConfig::Get().ads.earnCoinsReward);
    return bar;
}

struct TopBar {
    GameObject* root;
    Button* back;
    Text* title;
    Text* level;
};

// The coin pill: tagged "coinText"; its first child is the amount, its second the coin the
// rewards fly to.
GameObject* CoinPill(GameObject* bar) {
    GameObject* pill = Make("CoinPill", bar);
    pill->tag = "coinText";
    Place(pill, {1, 0.5f}, {-kPillRight, 0}, {kPillWidth, 60}, {1, 0.5f});
    GrowWithText::On(pill, {kPillGrowth, kPillGrowth}); // room for the larger amount, leftwards
    SetSprite(pill->AddComponent<Image>(), "pill.png")->color = kPillTint;
    pill->GetComponent<Image>()->raycastTarget = false;
    Text* amount = Label(pill, "Amount", "0", 30, Color::White());
    Stretch(amount->gameObject(), 58, 0, 16, 0);
    CoinCounter::Follow(amount, CoinCounter::Style::Abbreviated);
    Image* coin = Icon(pill, "Coin", "coin.png", {48, 48});
    Place(coin->gameObject(), {0, 0.5f}, {8, 0}, {48, 48}, {0, 0.5f});
    return pill;
}

TopBar BuildTopBar(GameObject* canvas) {
    TopBar bar{Make("TopBar", canvas), nullptr, nullptr, nullptr};
    bar.back = Pressable(IconButton(bar.root, "Back", "back.png"));
    bar.back->gameObject()->AddComponent<ScreenBack>();
    Place(bar.back->gameObject(), {0, 0.5f}, {kBackRight - 64, 0}, {64, 64}, {0, 0.5f});
    // The category and the level, in the room between Back and the coin pill (as wide as it grows
    // at 150 %), a clear gap from each; taller and further apart as the text grows, with the bar.
    bar.title = Label(bar.root, "Category", "", 30, Color::White());
    bar.level = Label(bar.root, "Level", "", 22, Color::White().WithAlpha(0.8f), FontStyle::Regular);
    const float left = kBackRight + kTitleGap, right = kPillRight + kPillWidthAtLargest + kTitleGap;
    const std::pair<Text*, Vector2> lines[] = {{bar.title, {14, 40}}, {bar.level, {-20, 30}}}; // centre, height
    for (const auto& [line, place] : lines) {
        RectTransform& rt = line->gameObject()->transform();
        rt.SetAnchors({0, 0.5f}, {1, 0.5f});
        rt.pivot = {0.5f, 0.5f};
        rt.sizeDelta = {-(left + right), place.y};
        rt.anchoredPosition = {(left - right) / 2, place.x};
        GrowWithText::On(line->gameObject(), {0, 1}, {0, 1});
    }
    return bar;
}

// The coin pill has a bar of its own in the top bar's place, drawn over "Well done!": the reward
// lands on a counter the player sees, while the top bar's Back lies under the panel with the rest.
GameObject* BuildCoinBar(GameObject* canvas, GameObject*& pill) {
    GameObject* bar = Make("CoinBar", canvas);
    pill = CoinPill(bar);
    return bar;
}

} // namespace

void gamescene::ApplyTimings(UIManager& screen, const GameConfig& config) {
    const std::pair<const char*, float UIManager::*> timings[] = {
        {"tileDealInterval", &UIManager::tileDealInterval},
        {"afterDealPause", &UIManager::afterDealPause},
        {"wrongAnswerDelay", &UIManager::wrongAnswerDelay},
        {"wrongAnswerHold", &UIManager::wrongAnswerHold},
        {"solveEndPause", &UIManager::solveEndPause},
        {"completionDelay", &UIManager::completionDelay},
        {"completionSlotInterval", &UIManager::completionSlotInterval},
        {"completionHold", &UIManager::completionHold},
    };
    for (const auto& [name, field] : timings) screen.*field = config.Timing(name, screen.*field);
    for (const auto& entry : config.timings) {
        const std::string& name = entry.first; // a plain name: clang cannot capture a structured binding
        const bool known = std::any_of(std::begin(timings), std::end(timings),
                                       [&](const auto& timing) { return name == timing.first; });
        if (!known) Log::Warning("game.json: \"timings." + name + "\" is not a timing of the gameplay screen; it is ignored");
    }
}

namespace {
// The gameplay components: the level state and the screen's controller with its references.
void WireGameplay(const Card& card, GameObject* rows, GameObject* board, const HintBar& hints, const TopBar& top,
                  GameObject* coins, GameObject* completePanel, GameObject* hintsPanel, GameObject* earnPanel,
                  ParticleBurst* confetti) {
    Make("LevelManager", nullptr)->AddComponent<LevelManager>();
    auto* screen = Make("UIManager", nullptr)->AddComponent<UIManager>();
    Wire(screen->taskImage, card.picture, "UIManager.taskImage");
    Wire(screen->taskText, card.pictographs, "UIManager.taskText");
    screen->letterTemplate = Prefab(MakeTile);
    screen->letterFieldTemplate = Prefab(MakeSlot);
    screen->horizontalLayoutTemplate = Prefab(MakeRow);
    Wire(screen->lettersBoard, board, "UIManager.lettersBoard");
    Wire(screen->lettersFields, rows, "UIManager.lettersFields");
    Wire(screen->levelCompletePanel, completePanel, "UIManager.levelCompletePanel");
    Wire(screen->coinText, coins, "UIManager.coinText");
    Wire(screen->hintsPanel, hintsPanel, "UIManager.hintsPanel");
    Wire(screen->earnCoinsPanel, earnPanel, "UIManager.earnCoinsPanel");
    Wire(screen->buttons, hints.buttons, "UIManager.buttons");
    Wire(screen->hintPrices, hints.prices, "UIManager.hintPrices");
    Wire(screen->backBtn, top.back, "UIManager.backBtn");
    Wire(screen->earnCoins, hints.earnCoins, "UIManager.earnCoins");
    Wire(screen->levelCompleteEffect, confetti, "UIManager.levelCompleteEffect");
    Wire(screen->levelTitle, top.title, "UIManager.levelTitle");
    Wire(screen->taskLevel, top.level, "UIManager.taskLevel");
    gamescene::ApplyTimings(*screen, GameConfig::Get());
}

// Opened first (`pictavo --scene GameScene --category NAME`): the category comes from the command line.
// The level state checks the name and falls back to the first category.
void StartWithCommandLineCategory() {
    const std::string& category = GetAppOptions().category;
    if (category.empty()) return;
    if (auto* data = DataManager::Instance()) data->currentDir = category;
}

void BuildGameScene() {
    const bool firstScene = !DataManager::Instance();
    EnsurePersistentServices();
    if (firstScene) StartWithCommandLineCategory();
    GameObject* canvas = Make("Canvas", nullptr);
    canvas->AddComponent<CanvasScaler>();
    auto* layout = canvas->AddComponent<GameScreenLayout>();
    Background(canvas);

    GameObject* content = Make("Content", canvas);
    const Card card = BuildCard(content);
    BuildShareButton(card.root);
    GameObject* rows = BuildAnswerRows(content);
    GameObject* board = BuildTileGrid(content);
    const HintBar hints = BuildHintBar(content);

    // Drawn in this order, each over the one before: under a popup nothing takes taps.
    const TopBar top = BuildTopBar(canvas);
    GameObject* completeHolder = nullptr;
    LevelCompletePanel* complete = gamescene::BuildLevelCompletePanel(canvas, completeHolder);
    ParticleBurst* confetti = gamescene::Confetti(canvas, 2.2f); // still falling over the level-complete panel
    Wire(complete->confetti, confetti, "LevelCompletePanel.confetti");
    GameObject* coins = nullptr;
    GameObject* coinBar = BuildCoinBar(canvas, coins);
    Wire(complete->coinText, coins, "LevelCompletePanel.coinText");
    gamescene::Popup hintPopup;
    gamescene::BuildHintPopup(canvas, hintPopup);
    const gamescene::Popup earn = gamescene::BuildEarnCoinsPanel(canvas);
    // Over the top bar too: while it is up, a tap anywhere is a tap on it.
    GameObject* celebrationHolder = nullptr;
    Wire(complete->categoryComplete, gamescene::BuildCategoryCompletePanel(canvas, celebrationHolder),
         "LevelCompletePanel.categoryComplete");

    Wire(layout->topBar, top.root, "GameScreenLayout.topBar");
    Wire(layout->coinBar, coinBar, "GameScreenLayout.coinBar");
    Wire(layout->content, content, "GameScreenLayout.content");
    Wire(layout->card, card.root, "GameScreenLayout.card");
    Wire(layout->answerArea, rows->parent(), "GameScreenLayout.answerArea");
    Wire(layout->lettersFields, rows, "GameScreenLayout.lettersFields");
    Wire(layout->lettersBoard, board, "GameScreenLayout.lettersBoard");
    Wire(layout->hintBar, hints.root, "GameScreenLayout.hintBar");
    Wire(layout->confetti, confetti->gameObject(), "GameScreenLayout.confetti");
    Wire(layout->popupCards, {completeHolder, celebrationHolder, hintPopup.holder, earn.holder}, "GameScreenLayout.popupCards");

    WireGameplay(card, rows, board, hints, top, coins, complete->gameObject(), hintPopup.root, earn.root, confetti);
}
} // namespace

void RegisterGameScene() { Engine::RegisterScene("GameScene", BuildGameScene); }

} // namespace pictavo
