#include "game/gameplay/CoinAnimationManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Motion.h"
#include "engine/ui/Tween.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BoardEffects.h"

#include <algorithm>
#include <memory>
#include <utility>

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
    auto flight = std::make_shared<Flight>();
    flight->owed = std::max(amount, 0);
    std::erase_if(flights_, [](const auto& f) { return f.expired(); });
    flights_.push_back(flight);
    co_await WaitForSeconds{delay};
    if (Motion::Reduced()) {
        CreditAtOnce(amount, *flight);
        co_return;
    }
    for (int i = 0; i < amount; ++i) {
        if (coinsQueue.empty()) { // no free sprite: this coin is neither shown nor paid
            if (flight->owed > 0) --flight->owed;
            continue;
        }
        GameObject* coin = coinsQueue.front();
        coinsQueue.pop_front();
        coin->SetActive(true);
        coin->SetAsLastSibling();
        coin->transform().SetPosition(from + Vector3(Random::Range(-spread, spread), 0, 0));
        ++inFlight_;
        ++flight->flying;
        const float duration = Random::Range(minAnimDuration, maxAnimDuration);
        Tween::MoveTo(coin, to, duration, easeType, [this, coin, flight] { Land(coin, *flight); });
    }
}

// Reduced motion: no coin flies; the coins a flight would pay (as many as there are free sprites)
// land together, with one chime, and the counter jumps to the new balance.
void CoinAnimationManager::CreditAtOnce(int amount, Flight& flight) {
    const int paid = std::min({std::max(amount, 0), int(coinsQueue.size()), flight.owed});
    flight.owed = 0;
    DataManager* data = DataManager::Instance();
    if (paid == 0 || !data) return;
    board::PlaySound("coins");
    data->EarnCoins(paid);
    data->SaveBalance();
}

void CoinAnimationManager::Land(GameObject* coin, Flight& flight) {
    --inFlight_;
    board::PlaySound("coins");
    coin->SetActive(false);
    coinsQueue.push_back(coin);
    DataManager* data = DataManager::Instance();
    const bool pays = flight.owed > 0; // not already credited when the game was put away
    if (pays) --flight.owed;
    if (data && pays) data->EarnCoins(1);
    // The coins of a flight reach the file when its last one is in: one write per flight, not one per
    // coin, and a game that dies after the flight keeps every coin the player saw land.
    if (--flight.flying == 0 && data && pays) data->SaveBalance();
}

void CoinAnimationManager::CreditOwed() {
    int owed = 0;
    for (auto& weak : flights_)
        if (auto flight = weak.lock()) owed += std::exchange(flight->owed, 0);
    DataManager* data = DataManager::Instance();
    if (owed == 0 || !data) return;
    data->EarnCoins(owed);
    data->SaveBalance();
    Log::Info("The game is put away with " + std::to_string(owed) + " coins still to land: credited and saved now");
}

void CoinAnimationManager::OnApplicationPause(bool paused) {
    if (paused) CreditOwed();
}

void CoinAnimationManager::OnApplicationQuit() { CreditOwed(); }

} // namespace pictavo
