#include "game/gameplay/CoinAnimationManager.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Tween.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BoardEffects.h"

#include <memory>

namespace pictavo {

void CoinAnimationManager::Awake() {
    if (!RegisterInstance()) return;
    for (int i = 0; i < maxCoins; ++i) {
        GameObject* coin = coinSpriteTemplate.Instantiate(gameObject());
        if (!coin) break;
        coin->SetActive(false);
        coinsQueue.push_back(coin);
    }
}

void CoinAnimationManager::Animate(Vector3 collectedCoinPosition, int amount, Vector3 targetPosition, float delay) {
    StartCoroutine(AnimateCoins(collectedCoinPosition, amount, targetPosition, delay));
}

Routine CoinAnimationManager::AnimateCoins(Vector3 from, int amount, Vector3 to, float delay) {
    co_await WaitForSeconds{delay};
    auto flying = std::make_shared<int>(0); // coins of this flight still in the air
    for (int i = 0; i < amount; ++i) {
        if (coinsQueue.empty()) continue; // no free sprite: this coin is neither shown nor paid
        GameObject* coin = coinsQueue.front();
        coinsQueue.pop_front();
        coin->SetActive(true);
        coin->SetAsLastSibling();
        coin->transform().SetPosition(from + Vector3(Random::Range(-spread, spread), 0, 0));
        ++inFlight_;
        ++*flying;
        const float duration = Random::Range(minAnimDuration, maxAnimDuration);
        Tween::MoveTo(coin, to, duration, easeType, [this, coin, flying] { Land(coin, *flying); });
    }
}

void CoinAnimationManager::Land(GameObject* coin, int& flying) {
    --inFlight_;
    board::PlaySound("coins");
    coin->SetActive(false);
    coinsQueue.push_back(coin);
    DataManager* data = DataManager::Instance();
    if (data) data->EarnCoins(1);
    // The coins of a flight reach the file when its last one is in: one write per flight, not one per
    // coin, and a game that dies after the flight keeps every coin the player saw land.
    if (--flying == 0 && data) data->SaveBalance();
}

} // namespace pictavo
