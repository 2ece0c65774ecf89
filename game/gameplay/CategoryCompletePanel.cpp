#include "game/gameplay/CategoryCompletePanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BoardEffects.h"
#include "game/menus/MainMenuManager.h"

#include <algorithm>
#include <vector>

namespace pictavo {
namespace {
std::string Words(ElementType key, const char* english) { return DataManager::LocalizedOr(key, english); }

// A pattern with its {0}, or the English one when a translation lost it.
std::string WithNumber(ElementType key, const char* english, const std::string& value) {
    std::string pattern = Words(key, english);
    if (pattern.find("{0}") == std::string::npos) pattern = english;
    return text::Format(pattern, value);
}
} // namespace

CategoryCompletePanel::Next CategoryCompletePanel::NextAfter(DataManager& data, const std::string& finished) {
    // GetData makes each category it reads the current one; the one being played stays current.
    const std::string current = data.currentDir;
    const auto sorted = data.SortedDirs();
    struct Card {
        const TasksDictionary* dir;
        int64_t solvedUpTo; // solved puzzles of this card and of those before it (the unlocking rule)
        bool finished;
    };
    std::vector<Card> cards;
    int64_t solved = 0;
    size_t at = sorted.size();
    for (const TasksDictionary* dir : sorted) {
        const CurrentTask task = data.GetData(dir->name);
        solved += SolvedPuzzles(task);
        if (dir->name == finished && at == sorted.size()) at = cards.size();
        cards.push_back({dir, solved, SolvedPuzzles(task) >= task.dirLength});
    }
    data.currentDir = current;

    Next next;
    if (cards.empty()) return next;
    const size_t start = at == sorted.size() ? 0 : at + 1;
    for (size_t step = 0; step < cards.size(); ++step) {
        const size_t index = (start + step) % cards.size();
        const Card& card = cards[index];
        if (card.finished) continue;
        const int64_t threshold =
            index < data.unlockGlimmetsCount.size() ? int64_t(data.unlockGlimmetsCount[index]) : 0;
        next.name = card.dir->name;
        next.localizedName = card.dir->localizedName.empty() ? card.dir->name : card.dir->localizedName;
        next.open = card.solvedUpTo >= threshold;
        next.missing = next.open ? 0 : threshold - card.solvedUpTo;
        break;
    }
    return next;
}

void CategoryCompletePanel::Awake() {
    if (goOnButton) goOnButton->onClick.Add([this] { OnTap(); });
}

void CategoryCompletePanel::Show(const std::string& finished) {
    if (shown_) return;
    DataManager* data = DataManager::Instance();
    if (!data) {
        Log::Error("The finished category cannot be celebrated without the data service; back to the start menu");
        StaticBehaviors::LeaveLevel("StartMenu");
        return;
    }
    next_ = NextAfter(*data, finished);
    Log::Info("Category \"" + finished + "\" finished; next: " +
              (next_.name.empty() ? std::string("none, every category is done")
                                  : next_.name + (next_.open ? " (open)" : " (locked)")));
    shown_ = true;
    shownFor_ = 0;
    FillTexts();
    gameObject()->SetActive(true);
    board::PlaySound(kFanfare);
    if (confetti) confetti->Play();
}

void CategoryCompletePanel::FillTexts() {
    // Set here rather than by LocalizedText: a language file without these labels shows English.
    if (title) title->text = Words(ElementType::category_done_title, "Category complete!");
    if (tapText) tapText->text = Words(ElementType::tap_to_continue, "Tap to continue");
    const bool allDone = next_.name.empty();
    if (nextText)
        nextText->text = allDone ? Words(ElementType::all_categories_done, "You finished every category!")
                                 : WithNumber(ElementType::next_category, "Next: {0}", next_.localizedName);
    if (needText) {
        needText->gameObject()->SetActive(!allDone && !next_.open);
        needText->text = WithNumber(ElementType::next_category_needs, "Solve {0} more puzzles to open it",
                                    std::to_string(next_.missing));
    }
    if (picture && !allDone) {
        if (TexturePtr thumbnail = Resources::LoadTexture("Thumbnail\\" + next_.name)) {
            picture->sprite = thumbnail;
            picture->color = Color::White();
        } else Log::Error("No thumbnail for the category \"" + next_.name + "\"; the star is shown");
    }
}

void CategoryCompletePanel::Update() {
    if (shown_) shownFor_ += Time::deltaTime();
}

void CategoryCompletePanel::OnTap() {
    // The tap that finished the level may come twice (a double tap on continue): while the
    // celebration opens, taps are the player's reading time, not a way past it.
    if (!shown_ || shownFor_ < kOpening) return;
    board::PlaySound("blup");
    GoOn();
}

void CategoryCompletePanel::GoOn() {
    if (!shown_ || wentOn_) return;
    wentOn_ = true;
    DataManager* data = DataManager::Instance();
    if (data && next_.open) {
        data->currentDir = next_.name;
        StaticBehaviors::LeaveLevel("GameScene");
        return;
    }
    MainMenuManager::openCategoryListAtStart = true;
    StaticBehaviors::LeaveLevel("StartMenu");
}

} // namespace pictavo
