/*
 * Offers the last played category for resuming. NotePlayed stores its name in the preferences,
 * OnEnable reads it back and decides whether the card shows, and Open hands it to the data manager
 * before loading the board. An empty category_ stands for "nothing to offer" throughout.
 */
#include "game/menus/ContinueCard.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/menus/MusicManager.h"

namespace pictavo {

void ContinueCard::NotePlayed(const std::string& category) {
    // An unchanged name returns early, which spares a write to the preferences.
    if (PlayerPrefs::GetString(DataManager::LastCategoryKey, "") == category) return;
    PlayerPrefs::SetString(DataManager::LastCategoryKey, category);
    PlayerPrefs::Save();
}

void ContinueCard::OnEnable() {
    category_.clear();
    DataManager* data = DataManager::Instance();
    const std::string last = PlayerPrefs::GetString(DataManager::LastCategoryKey, "");
    if (data && !last.empty() && data->GetTasksInfo(last)) {
        const CurrentTask task = data->GetData(last);
        const int32_t solved = SolvedPuzzles(task);
        // Without saved data, or with all puzzles solved, category_ stays empty and the card is
        // hidden below.
        if (task.savedData && solved < task.dirLength) {
            category_ = last;
            if (categoryText) categoryText->text = text::ToUpper(task.localizedDir);
            // The level shown is the next one to play: 4 solved puzzles give level 5.
            if (levelText) levelText->text = text::Format(data->GetLocalizedValue(ElementType::level_n), std::to_string(solved + 1));
            if (thumbnail) thumbnail->sprite = Resources::LoadTexture("Thumbnail\\" + last);
        }
    }
    gameObject()->SetActive(!category_.empty());
    // A clickListener_ of 0 means not subscribed, so enabling twice cannot make one tap open the
    // board twice.
    if (!category_.empty() && button && !clickListener_) clickListener_ = button->onClick.Add([this] { Open(); });
}

void ContinueCard::OnDisable() {
    if (button && clickListener_) button->onClick.Remove(clickListener_);
    clickListener_ = 0;
}

void ContinueCard::Open() {
    DataManager* data = DataManager::Instance();
    if (!data || category_.empty()) return;
    if (auto* music = MusicManager::instance()) music->PlaySound("blup");
    data->currentDir = category_;
    StaticBehaviors::LoadScene("GameScene");
}

} // namespace pictavo
