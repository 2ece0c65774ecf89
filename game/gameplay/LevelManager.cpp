#include "game/gameplay/LevelManager.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextUtil.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/gameplay/UIManager.h"
#include "game/menus/ContinueCard.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

namespace pictavo {
namespace {
// A failure of the level start, carrying the line that says what it was.
struct LevelStartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The category to play: the current one, or the first of the list when none (or an unknown one) is set.
void PickCategory(DataManager& data) {
    if (!data.currentDir.empty() && data.GetTasksInfo(data.currentDir)) return;
    const auto sorted = data.SortedDirs();
    if (sorted.empty()) throw LevelStartError("The catalogue has no category; there is no puzzle to play");
    if (!data.currentDir.empty())
        Log::Error("There is no category \"" + data.currentDir + "\"; the first category is played");
    data.currentDir = sorted.front()->name;
}

// A combining mark or joiner right after a space would hang on the space, and the answer's letters
// would then differ with and without its spaces: such marks are dropped.
std::string WithPlainSpaces(const std::string& answer) {
    std::string out;
    bool dropped = false;
    for (const std::string& cluster : text::Graphemes(answer)) {
        const bool hanging = cluster.size() > 1 && cluster.front() == ' ';
        dropped = dropped || hanging;
        out += hanging ? " " : cluster;
    }
    if (dropped) Log::Error("The answer \"" + answer + "\" has marks after a space; they are left out");
    return out;
}
} // namespace

void LevelManager::Initialize() {
    levelReady_ = false;
    try {
        InitializeSteps();
        levelReady_ = true;
    } catch (const LevelStartError& e) {
        Log::Error(e.what());
    } catch (const std::exception& e) {
        Log::Error(std::string("The level could not start: ") + e.what());
    }
}

void LevelManager::ResetClassState() {
    rightAnswer.clear();
    rightAnswerNoSpaces.clear();
    completeLvlCoins = 0;
    rightAnswerList.clear();
    fullList.clear();
    openLetterFieldsIndex.reset();
    infoTosave.reset();
    type = GameType::Default;
    revealedLetterIndex.clear();
    OnLevelStart.Clear();
    levelReady_ = false;
}

// Fields already assigned when a step fails keep their new values; the others keep the old ones.
const std::vector<int32_t>& LevelManager::hintsCost() {
    static const std::vector<int32_t> none;
    const DataManager* data = DataManager::Instance();
    return data ? data->hintsCost : none;
}

void LevelManager::InitializeSteps() {
    DataManager* data = DataManager::Instance();
    if (!data) throw LevelStartError(kStartMenuError); // the gameplay scene was opened on its own
    PickCategory(*data);
    const CurrentTask task = data->GetData();
    if (!task.savedData) throw LevelStartError("The category \"" + task.currentDir + "\" has no progress record");
    if (task.savedData->currentLevel < 1 || task.savedData->currentLevel > task.dirLength)
        throw LevelStartError("The category \"" + task.currentDir + "\" has no puzzle " +
                              std::to_string(task.savedData->currentLevel) + " to play");
    infoTosave = task.savedData;
    type = task.gameType;
    rightAnswer = WithPlainSpaces(text::ToLower(task.rightAnswer));
    rightAnswerNoSpaces = rightAnswer;
    std::erase(rightAnswerNoSpaces, ' ');
    completeLvlCoins = task.levelCost;
    openLetterFieldsIndex = task.openLetterFieldsIndexes;
    if (data->hintsCost.size() < kHints.size())
        throw LevelStartError("The hint price table has " + std::to_string(data->hintsCost.size()) +
                              " prices; a level needs one for each of the " + std::to_string(kHintCount) + " hints");
    fullList = CreateListOfLetters(data->randomLetters);
    StaticBehaviors::Shuffle(fullList);
    revealedLetterIndex.clear();
    if (infoTosave->revealedLettersIndex)
        revealedLetterIndex.insert(revealedLetterIndex.end(), infoTosave->revealedLettersIndex->begin(),
                                   infoTosave->revealedLettersIndex->end());
}

std::vector<std::string> LevelManager::CreateListOfLetters(const std::vector<std::string>& randomLetters) {
    std::vector<std::string> pool = randomLetters;
    std::vector<std::string> letters = text::Graphemes(rightAnswerNoSpaces);
    rightAnswerList = text::Graphemes(rightAnswer);
    const DataManager* data = DataManager::Instance();
    const int onBoard = data ? data->howMuchLettersOnBoard : int(letters.size());
    const int fillers = std::max(0, onBoard - int(letters.size()));
    if (fillers > 0 && pool.empty()) {
        Log::Warning("The filler alphabet is empty; the board holds only the answer's letters");
        return letters;
    }
    if (int(pool.size()) < fillers)
        Log::Warning("The filler alphabet has " + std::to_string(pool.size()) + " letters, fewer than the " +
                     std::to_string(fillers) + " fillers the board needs; filler letters repeat");
    for (int n = 0; n < fillers; ++n) {
        if (pool.empty()) pool = randomLetters; // each letter once more before any comes a third time
        const int k = Random::Range(0, int(pool.size()));
        letters.push_back(pool[size_t(k)]);
        pool.erase(pool.begin() + k);
    }
    return letters;
}

void LevelManager::SetLevelState(int hint, const std::vector<int32_t>& data) {
    if (!infoTosave) return;
    switch (hint) {
    case kSolvePuzzle:
        // The count comes back from the save file; one at the top of its range stays there.
        if (infoTosave->lettersOppened < std::numeric_limits<int32_t>::max()) ++infoTosave->lettersOppened;
        else Log::Warning("The solve-the-puzzle count of \"" + infoTosave->directoryName + "\" is at its largest and stays there");
        break;
    case kRemoveLetters: infoTosave->isLettersRemoved = true; break;
    case kRevealLetter: infoTosave->revealedLettersIndex = data; break;
    default: break;
    }
}

bool LevelManager::isLetterRemoved() { return infoTosave && infoTosave->isLettersRemoved; }

void LevelManager::SetNewGameState() {
    revealedLetterIndex.clear();
    if (!infoTosave) return;
    infoTosave->currentLevel += 1;
    const int next = infoTosave->currentLevel;
    std::string dir = infoTosave->directoryName;
    if (DataManager* data = DataManager::Instance()) dir = data->GetData().currentDir;
    infoTosave = std::make_shared<LevelInfo>(dir, next);
    SaveCurrentGameState();
}

void LevelManager::SaveCurrentGameState() {
    if (infoTosave) OnDataSave.Invoke(infoTosave);
}

void LevelManager::Awake() {
    Initialize();
    hintListener_ = UIManager::OnHintUsed.Add([](int hint, const std::vector<int32_t>& data) { SetLevelState(hint, data); });
    completeListener_ = UIManager::OnLevelComplete.Add([] { SetNewGameState(); });
}

// A board built from a level that failed to start would show a stale puzzle: announce only a ready one.
void LevelManager::Start() {
    if (!levelReady_) return;
    if (DataManager* data = DataManager::Instance()) ContinueCard::NotePlayed(data->currentDir);
    OnLevelStart.Invoke(infoTosave, type);
}

void LevelManager::OnApplicationPause(bool) { SaveCurrentGameState(); }

void LevelManager::OnApplicationQuit() { SaveCurrentGameState(); }

void LevelManager::OnDestroy() {
    SaveCurrentGameState();
    OnLevelStart.Clear();
    UIManager::OnHintUsed.Remove(hintListener_);
    UIManager::OnLevelComplete.Remove(completeListener_);
}

} // namespace pictavo
