#include "game/menus/GridLevelPopup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/menus/MusicManager.h"

namespace pictavo {
namespace {
void PlaySound(const char* name) {
    if (auto* music = MusicManager::instance()) music->PlaySound(name);
}
} // namespace

void GridLevelPopup::OnEnable() {
    DataManager* data = DataManager::Instance();
    if (!data) {
        Log::Error("The level grid needs the game data service");
        return;
    }
    if (coinsText) coinsText->text = std::to_string(data->GetCoinsCount());
    if (backBtn) backListener_ = backBtn->onClick.Add([] {
        PlaySound("blup");
        StaticBehaviors::LoadScene("StartMenu");
    });

    currentDir = data->currentDir;
    const auto* puzzles = data->GetTasksInfo(currentDir);
    tasks = puzzles ? *puzzles : std::vector<TaskExample>{};
    if (!puzzles) Log::Error("Category '" + currentDir + "' is not in the catalogue: no puzzles to show");

    newContainer = container.Instantiate(viewPortTransfrom ? viewPortTransfrom->gameObject() : gameObject());
    if (!newContainer) return;
    const CurrentTask task = data->GetData(currentDir);
    if (titleText) titleText->text = text::ToUpper(task.localizedDir);
    const int c = SolvedPuzzles(task);
    cells_.clear();
    for (int a = 0; a < int(tasks.size()); ++a) SpawnCell(a, c);

    if (ScrollView) ScrollView->content.Reset(newContainer);
    if (auto* grid = newContainer->GetComponent<GridLayoutGroup>()) {
        grid->cellSize = {kCellWidth, kCellHeight};
        // The cells keep the places the grid gives them now (the canvas is always 600 wide), so a
        // locked cell's shake is not undone by the grid each frame.
        grid->UpdateOwnSize();
        grid->LayoutChildren();
        grid->SetEnabled(false);
    }
    if (c >= 0 && c < int(cells_.size())) PlaceGlow(cells_[size_t(c)]);
    ShowCurrentCell(c);
}

void GridLevelPopup::ShowCurrentCell(int current) {
    if (!ScrollView || cells_.empty()) return;
    // The cell to play next, or the last one of a finished category, in the middle of the view as
    // far as the grid reaches: the player sees where they are without scrolling for it.
    GameObject* cell = cells_[size_t(std::clamp(current, 0, int(cells_.size()) - 1))];
    const Rect at = cell->transform().VisualRect();
    const float viewHeight = ScrollView->transform().VisualRect().height;
    ScrollView->ScrollIntoView({at.x, at.center().y - viewHeight / 2, at.width, viewHeight});
}

void GridLevelPopup::OnDisable() {
    if (backBtn && backListener_) backBtn->onClick.Remove(backListener_);
    backListener_ = 0;
    if (newContainer) GameObject::Destroy(newContainer);
    newContainer = nullptr;
    cells_.clear();
}

void GridLevelPopup::SpawnCell(int a, int c) {
    GameObject* cell = gridCellTemplate.Instantiate(newContainer);
    if (!cell || cell->childCount() < 4) {
        Log::Error("The level cell template needs a picture, a solved mark, a text and a lock mark");
        return;
    }
    cells_.push_back(cell);
    const int number = a + 1;
    cell->name = "Level_" + std::to_string(number);
    cell->GetChild(0)->SetActive(a <= c);
    cell->GetChild(1)->SetActive(a < c);
    cell->GetChild(3)->SetActive(a > c);
    if (GameObject* badge = cell->Find("Number"))
        if (auto* label = badge->GetComponentInChildren<Text>(true)) label->text = std::to_string(number);
    // The pictograph line of a pictograph puzzle, over its picture.
    const auto& imageText = tasks[size_t(a)].imageText;
    const bool showLine = a <= c && imageText && !imageText->empty();
    cell->GetChild(2)->SetActive(showLine);
    if (showLine)
        if (auto* line = cell->GetChild(2)->GetComponentInChildren<Text>(true)) line->text = *imageText;

    auto* button = cell->GetComponent<Button>();
    if (a > c) {
        if (auto* background = cell->GetComponent<Image>())
            background->color = Color::FromHtml(kLockedColor).value_or(Color::White());
        if (button) button->onClick.Add([this, cell] { OnLockedTap(cell); });
        return;
    }
    const int32_t pictureNumber = tasks[size_t(a)].pictureNumber;
    const int picture = pictureNumber > 0 ? pictureNumber : number;
    TexturePtr sprite = LoadThumbnail(picture);
    if (auto* image = cell->GetChild(0)->GetComponent<Image>()) {
        image->sprite = sprite;
        if (GameObject* placeholder = cell->GetChild(0)->GetChild(0)) placeholder->SetActive(!sprite);
    }
    if (!button) return;
    if (a < c) button->onClick.Add([this, a, picture] { OnSolvedTap(a, LoadPicture(picture)); });
    else button->onClick.Add([this] { OnCurrentTap(); });
}

void GridLevelPopup::PlaceGlow(GameObject* cell) {
    GameObject* glow = currentGlow.Instantiate(newContainer);
    if (!glow) return;
    // Behind every cell, on the current one's place, a little larger.
    glow->SetSiblingIndex(0);
    if (!glow->GetComponent<LayoutElement>()) glow->AddComponent<LayoutElement>();
    glow->GetComponent<LayoutElement>()->ignoreLayout = true;
    const RectTransform& at = cell->transform(); // the grid placed it by point anchors
    RectTransform& rt = glow->transform();
    rt.anchorMin = at.anchorMin;
    rt.anchorMax = at.anchorMax;
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = at.anchoredPosition + Vector2{(0.5f - at.pivot.x) * at.sizeDelta.x, (0.5f - at.pivot.y) * at.sizeDelta.y};
    rt.sizeDelta = at.sizeDelta + Vector2{kGlowMargin * 2, kGlowMargin * 2};
}

TexturePtr GridLevelPopup::LoadThumbnail(int number) {
    // A cell shows the picture small: its thumbnail, when the content has one, takes a quarter of the
    // memory and of the time to load.
    TexturePtr thumbnail = Resources::LoadOptionalTexture(currentDir + "\\small\\" + std::to_string(number));
    return thumbnail ? thumbnail : LoadPicture(number);
}

TexturePtr GridLevelPopup::LoadPicture(int number) {
    TexturePtr texture = Resources::LoadTexture(currentDir + "\\" + std::to_string(number));
    if (!texture) Log::Error("No sprite (" + std::to_string(number) + ") founded in " + currentDir);
    return texture;
}

void GridLevelPopup::OnSolvedTap(int a, TexturePtr sprite) {
    if (sharePanel) {
        sharePanel->SetActive(true);
        OnSolvedPuzzleTapped.Invoke(tasks[size_t(a)], sprite);
    }
    PlaySound("blup");
}

void GridLevelPopup::OnCurrentTap() {
    PlaySound("blup");
    StaticBehaviors::LoadScene("GameScene");
}

void GridLevelPopup::OnLockedTap(GameObject* cell) {
    Tween::ShakePosition(cell, {kShakeX, 0}, kShakeTime);
    PlaySound("wrong");
    StaticBehaviors::VibrateTaptic(HapticKind::Error, 1);
}

} // namespace pictavo
