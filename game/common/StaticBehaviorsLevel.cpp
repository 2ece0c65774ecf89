// The scene-flow operations of StaticBehaviors: leaving a solved level and loading a scene by name.
#include "game/common/StaticBehaviors.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"

#include <algorithm>

namespace pictavo {
namespace {
// The full-screen ad between levels. The ads front (AdsManager) takes this over when it exists;
// until then the phone's ad service is asked directly.
void ShowInterstitialAd() {
    AdsService* ads = Engine::Get().services().phone.ads;
    if (ads && ads->IsInterstitialReady()) ads->ShowInterstitial();
}
} // namespace

void StaticBehaviors::OnLevelComplete(const LevelInfoRef& data) {
    DataManager* service = DataManager::Instance();
    if (!data || !service) {
        Log::Error("A level was completed without its progress record or the data service; back to the start menu");
        Engine::LoadScene("StartMenu");
        return;
    }
    const CurrentTask task = service->GetData(data->directoryName);
    Engine::LoadScene(data->currentLevel <= task.dirLength ? "GameScene" : "StartMenu");
    DataManager::gameCount += 1;
    const int every = std::max(1, GameConfig::Get().ads.interstitialEvery);
    if (DataManager::gameCount % every == 0) ShowInterstitialAd();
}

} // namespace pictavo
