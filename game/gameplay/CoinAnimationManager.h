#pragma once
// The coin flight that every coin reward uses: coin sprites from a pool fly to the coin counter and
// each one credits a coin as it lands. The service survives scene loads with its pool and any flight
// in progress, so coins still land and pay after the screen they left has gone. A reward larger than
// the free sprites pays only as many coins as flew; the pool refills as coins land. When the last coin
// of a flight has landed, the save file is written.
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/ui/Ease.h"
#include "game/common/Singleton.h"

#include <deque>

namespace pictavo {

class CoinAnimationManager : public Singleton_DDOL<CoinAnimationManager> {
public:
    Prefab coinSpriteTemplate;
    int maxCoins = 40;
    std::deque<GameObject*> coinsQueue;
    float minAnimDuration = 0.6f;
    float maxAnimDuration = 1.1f;
    Ease easeType = Ease::InOutQuad;
    float spread = 0.8f; // world units

    void Awake() override;
    // Starts one flight and returns at once.
    void Animate(Vector3 collectedCoinPosition, int amount, Vector3 targetPosition, float delay);
    // Coins still in the air.
    int CoinsInFlight() const { return inFlight_; }

private:
    Routine AnimateCoins(Vector3 from, int amount, Vector3 to, float delay);
    // `flying`: the coins of the same flight still in the air, this one included.
    void Land(GameObject* coin, int& flying);
    int inFlight_ = 0;
};

} // namespace pictavo
