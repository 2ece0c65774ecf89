#include "game/scenes/PersistentServices.h"

#include "engine/AppOptions.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"
#include "game/gameplay/CoinAnimationManager.h"
#include "game/menus/MusicManager.h"
#include "game/scenes/SceneWiring.h"
#include "game/scenes/Palette.h"
#include "game/services/AdsManager.h"
#include "game/services/RatingPrompter.h"

#include <map>

namespace pictavo {
namespace {
constexpr Vector2 kCoinSize{46, 46};

Ease EaseNamed(const std::string& name) {
    static const std::map<std::string, Ease> eases{
        {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},     {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine}, {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
        {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},     {"InOutBack", Ease::InOutBack},
    };
    auto it = eases.find(name);
    if (it != eases.end()) return it->second;
    Log::Warning("The coin flight ease \"" + name + "\" is not known; InOutQuad is used");
    return Ease::InOutQuad;
}

void CreateDataManager() {
    auto* data = GameObject::Create("DataManager")->AddComponent<DataManager>();
    ApplyConfig(*data);
    // `--category NAME`: the category a development run opens (with --scene PuzzlesScene or GameScene).
    data->currentDir = GetAppOptions().category;
}

void CreateMusicManager() {
    auto* go = GameObject::Create("MusicManager");
    auto* music = go->AddComponent<AudioSource>();
    music->clip = AudioSource::LoadClip("sounds/music.ogg", "music");
    music->loop = true;
    music->playOnAwake = true;
    auto* effects = go->AddComponent<AudioSource>();
    auto* service = go->AddComponent<MusicManager>();
    gamescene::Wire(service->musicPlayer, music, "MusicManager.musicPlayer");
    gamescene::Wire(service->soundsPlayer, effects, "MusicManager.soundsPlayer");
    service->sounds = MusicManager::LoadSounds();
}

GameObject* MakeCoinSprite(GameObject* parent) {
    Image* coin = ui::Icon(parent, "Coin", "coin.png", kCoinSize);
    return coin->gameObject();
}

void CreateCoinAnimationManager() {
    const GameConfig::Coins& tuning = GameConfig::Get().coins;
    auto* go = GameObject::Create("CoinAnimationManager");
    ui::Stretch(go); // coins are placed by world position over the whole canvas
    auto* coins = go->AddComponent<CoinAnimationManager>();
    coins->coinSpriteTemplate = Prefab(MakeCoinSprite);
    coins->maxCoins = tuning.maxCoins;
    coins->minAnimDuration = tuning.minAnimDuration;
    coins->maxAnimDuration = tuning.maxAnimDuration;
    coins->spread = tuning.spread;
    coins->easeType = EaseNamed(tuning.ease);
}
void CreateAdsManager() {
    auto* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    ads->earnCoinsReward = GameConfig::Get().ads.earnCoinsReward;
}
} // namespace

void EnsurePersistentServices() {
    if (!Engine::Get().UnderConstruction())
        Log::Warning("EnsurePersistentServices outside a scene build: the services wake before their set-up");
    // Instance() finds a service that survived the last scene, or one this scene's build made already.
    if (!DataManager::Instance()) CreateDataManager();
    if (!MusicManager::Instance()) CreateMusicManager();
    if (!CoinAnimationManager::Instance()) CreateCoinAnimationManager();
    if (!AdsManager::Instance()) CreateAdsManager();
    if (!RatingPrompter::Instance()) GameObject::Create("RatingPrompter")->AddComponent<RatingPrompter>();
}

} // namespace pictavo
