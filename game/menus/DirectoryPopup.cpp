#include "game/menus/DirectoryPopup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/menus/MusicManager.h"

#include <algorithm>

namespace pictavo {
namespace {
constexpr const char* kSetUpError = "You should set up Tasks Data in Data Manager";

template <class T>
T* ChildComponent(GameObject* go, const char* name) {
    GameObject* child = go->Find(name);
    return child ? child->GetComponent<T>() : nullptr;
}
} // namespace

void DirectoryPopup::Awake() { SpawnDirectories(); }

void DirectoryPopup::Start() {
    if (bannerHidden_) return;
    bannerHidden_ = true;
    if (!OnCategoryListShown.Empty()) OnCategoryListShown.Invoke();
    else if (auto* ads = Engine::Get().services().phone.ads) ads->HideBanner();
}

void DirectoryPopup::OnDisable() {
    if (back) back->gameObject()->SetActive(true);
}

void DirectoryPopup::SpawnDirectories() {
    DataManager* data = DataManager::Instance();
    if (!data || !directoryButtonTemplate) {
        Log::Error(kSetUpError);
        return;
    }
    if (std::string pattern = data->GetLocalizedValue(ElementType::solve_n_puzzles); pattern.find("{0}") != std::string::npos)
        solveNPuzzlesText = pattern;
    const auto sorted = data->SortedDirs();
    if (data->enableLevelLocking) {
        openedDirs = data->GetUnlockedDirs();
        if (CheckIsCompleted()) {
            data->UnlockNextLevels(*openedDirs, sorted);
            openedDirs = data->GetUnlockedDirs();
        }
    }
    std::vector<std::string> names;
    for (const TasksDictionary* dir : sorted) names.push_back(dir->name);
    for (size_t index = 0; index < names.size(); ++index) {
        if (!SpawnCard(names[index], int(index))) {
            Log::Error(kSetUpError);
            return;
        }
    }
}

bool DirectoryPopup::SpawnCard(const std::string& dirName, int index) {
    const CurrentTask task = DataManager::Instance()->GetData(dirName);
    solvedGlimmets += SolvedPuzzles(task);
    GameObject* card = directoryButtonTemplate.Instantiate(gameObject());
    if (!card) return false;
    card->name = "Card_" + dirName; // scripts and tests find a card by its category
    // The list grows by one card and the card goes below the ones before it. The cards are placed
    // here rather than by a layout group so that a locked card's shake is not undone each frame.
    RectTransform& rt = card->transform();
    rt.anchorMin = rt.anchorMax = {0.5f, 1};
    rt.pivot = {0.5f, 1};
    rt.anchoredPosition = {0, -transform().sizeDelta.y};
    transform().sizeDelta.y += rt.sizeDelta.y;
    bool complete = card->GetComponent<Image>() && card->GetComponent<Button>();
    for (const char* part : {"Image", "Text1", "Bar", "solvedText", "lockImage", "lockText"})
        complete = complete && card->Find(part);
    if (!complete) {
        GameObject::Destroy(card); // the cards made so far stay; this one cannot be set up
        return false;
    }
    SetDirectoryData(card, dirName, index);
    return true;
}

bool DirectoryPopup::CheckIsCompleted() {
    if (!openedDirs) return true;
    DataManager* data = DataManager::Instance();
    for (const std::string& name : *openedDirs) {
        if (!data->GetTasksInfo(name)) {
            // A category dropped from the language file while the save still lists it.
            Log::Warning("Opened category '" + name + "' is not in the catalogue; skipped");
            continue;
        }
        // A category without puzzles counts as finished.
        const CurrentTask task = data->GetData(name);
        if (SolvedPuzzles(task) < task.dirLength) return false;
    }
    return true;
}

bool DirectoryPopup::CheckIsLocked(const std::string& dirName) const {
    if (!openedDirs) return false;
    return std::find(openedDirs->begin(), openedDirs->end(), dirName) == openedDirs->end();
}

TexturePtr DirectoryPopup::CreateSprite(const std::string& dirName, int64_t level) {
    TexturePtr texture = Resources::LoadTexture("Thumbnail\\" + dirName);
    if (!texture) Log::Error("No sprite (" + std::to_string(level) + ") founded in " + dirName);
    return texture;
}

Color DirectoryPopup::CardColor(int index) {
    const auto& colors = DataManager::Instance()->colors;
    if (index < int(colors.size())) return colors[size_t(index)];
    if (!warnedColors_) {
        warnedColors_ = true;
        Log::Warning("Fewer card colours than categories: the last colour is repeated");
    }
    return colors.empty() ? Color::White() : colors.back();
}

int DirectoryPopup::Threshold(int index) {
    const auto& counts = DataManager::Instance()->unlockGlimmetsCount;
    if (index < int(counts.size())) return counts[size_t(index)];
    if (!warnedThresholds_) {
        warnedThresholds_ = true;
        Log::Warning("Fewer unlock thresholds than categories: the missing ones are 0");
    }
    return 0;
}

void DirectoryPopup::SetDirectoryData(GameObject* go, const std::string& dirName, int index) {
    currentTask = DataManager::Instance()->GetData(dirName);
    currentInfo = currentTask.savedData;

    // The picture is read when the card first comes into view: a long list opens without reading
    // every category's thumbnail.
    auto* picture = ChildComponent<Image>(go, "Image");
    const int64_t level = currentInfo ? int64_t(currentInfo->currentLevel) - 1 : 0;
    picture->sprite = nullptr;
    picture->SetSpriteWhenDrawn([picture, dirName, level] {
        TexturePtr texture = CreateSprite(dirName, level);
        if (!texture) picture->color = Color::Clear();
        return texture;
    });
    go->GetComponent<Image>()->color = CardColor(colorIndex++);
    ChildComponent<Text>(go, "Text1")->text = text::ToUpper(currentTask.localizedDir);

    const int threshold = Threshold(index);
    const bool locked = solvedGlimmets < threshold;
    go->Find("Image")->SetActive(!locked);
    go->Find("Bar")->SetActive(!locked);
    go->Find("solvedText")->SetActive(!locked);
    go->Find("lockImage")->SetActive(locked);
    go->Find("lockText")->SetActive(locked);

    // A finished category keeps its mark: read from its progress each time the card is filled.
    const int solved = locked ? 0 : SolvedPuzzles(currentTask);
    if (GameObject* mark = go->Find("doneMark"))
        mark->SetActive(!locked && currentTask.dirLength > 0 && solved >= currentTask.dirLength);

    auto* button = go->GetComponent<Button>();
    if (locked) {
        ChildComponent<Text>(go, "lockText")->text =
            LockText(threshold - solvedGlimmets);
        button->onClick.Add([this, go] { OnLockedTap(go); });
        return;
    }
    ChildComponent<Text>(go, "solvedText")->text = std::to_string(solved) + "/" + std::to_string(currentTask.dirLength);
    if (GameObject* fill = go->Find("Bar/Fill")) {
        const float fraction = currentTask.dirLength > 0 ? float(solved) / float(currentTask.dirLength) : 0.f;
        fill->transform().anchorMax.x = std::clamp(fraction, 0.f, 1.f);
    }
    button->onClick.Add([this, dirName] { OnOpenTap(dirName); });
}

std::string DirectoryPopup::LockText(int64_t puzzles) const {
    // The English pattern reads exactly "Solve N Puzzles"; a language file without the pattern falls back to it.
    const bool usable = solveNPuzzlesText.find("{0}") != std::string::npos;
    return text::Format(usable ? solveNPuzzlesText : "Solve {0} Puzzles", std::to_string(puzzles));
}

void DirectoryPopup::OnLockedTap(GameObject* card) {
    Tween::ShakePosition(card, {kShakeX, 0}, kShakeTime);
    StaticBehaviors::VibrateTaptic(HapticKind::Error, 1);
    if (auto* music = MusicManager::instance()) music->PlaySound("wrong");
}

void DirectoryPopup::OnOpenTap(const std::string& dirName) {
    if (auto* music = MusicManager::instance()) music->PlaySound("blup");
    DataManager::Instance()->currentDir = dirName;
    StaticBehaviors::LoadScene("PuzzlesScene");
}

} // namespace pictavo
