// The scene-flow operations of StaticBehaviors: leaving a solved level.
#include "game/common/StaticBehaviors.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"

#include <algorithm>

namespace pictavo {

void StaticBehaviors::OnLevelComplete(const LevelInfoRef& data) {
    if (!data || !DataManager::Instance()) {
        Log::Error("A level was completed without its progress record or the data service; back to the start menu");
        Engine::LoadScene("StartMenu");
        return;
    }
    LeaveLevel(IsCategoryFinished(data) ? "StartMenu" : "GameScene");
}

bool StaticBehaviors::IsCategoryFinished(const LevelInfoRef& data) {
    DataManager* service = DataManager::Instance();
    if (!data || !service) return false;
    // GetData also makes this category the current one and refills the service's shared task
    // record.
    const CurrentTask task = service->GetData(data->directoryName);
    // Levels count from 1: with 10 puzzles, level 10 is still to play and 11 means finished; an
    // unknown category has length 0, so level 1 already counts as finished.
    return data->currentLevel > task.dirLength;
}

void StaticBehaviors::LeaveLevel(const std::string& sceneName) {
    Engine::LoadScene(sceneName);
    DataManager::gameCount += 1;
    // Kept at 1 or more because the remainder below would otherwise divide by zero; with 3, the
    // event is due at counts 3, 6 and 9.
    const int every = std::max(1, GameConfig::Get().ads.interstitialEvery);
    if (DataManager::gameCount % every == 0) {
        if (OnInterstitialDue.Empty()) Log::Warning("No ads manager: the interstitial after this level is not shown");
        else OnInterstitialDue.Invoke();
    }
}

} // namespace pictavo
