#include "game/gameplay/CoinAnimationManager.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Tween.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BoardEffects.h"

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
    for (int i = 0; i < amount; ++i) {
        if (coinsQueue.empty()) continue; // no free sprite: this coin is neither shown nor paid
        GameObject* coin = coinsQueue.front();
        coinsQueue.pop_front();
        coin->SetActive(true);
        coin->SetAsLastSibling();
        coin->transform().SetPosition(from + Vector3(Random::Range(-spread, spread), 0, 0));
        ++inFlight_;
        const float duration = Random::Range(minAnimDuration, maxAnimDuration);
        Tween::MoveTo(coin, to, duration, easeType, [this, coin] { Land(coin); });
    }
}

void CoinAnimationManager::Land(GameObject* coin) {
    --inFlight_;
    board::PlaySound("coins");
    coin->SetActive(false);
    coinsQueue.push_back(coin);
    if (DataManager* data = DataManager::Instance()) data->EarnCoins(1);
}

} // namespace pictavo
