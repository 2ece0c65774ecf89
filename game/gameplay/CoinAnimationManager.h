#pragma once
// The coin flight that every coin reward uses: coin sprites from a pool fly to the coin counter and
// each one credits a coin as it lands. The service survives scene loads with its pool and any flight
// in progress, so coins still land and pay after the screen they left has gone. A reward larger than
// the free sprites pays only as many coins as flew; the pool refills as coins land. When the last coin
// of a flight has landed, the save file is written. When the game is put away or quits, every coin
// still to land is credited and saved at once (a phone may end a game in the background without a
// word); the flights go on on screen and pay nothing more.
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/ui/Ease.h"

#include <deque>
#include <memory>
#include <vector>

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
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    // Starts one flight and returns at once.
    void Animate(Vector3 collectedCoinPosition, int amount, Vector3 targetPosition, float delay);
    // Coins still in the air.
    int CoinsInFlight() const { return inFlight_; }

private:
    struct Flight {
        int flying = 0; // coins in the air
        int owed = 0;   // coins not yet credited (in the air, or waiting for the flight's delay)
    };
    Routine AnimateCoins(Vector3 from, int amount, Vector3 to, float delay);
    void Land(GameObject* coin, Flight& flight);
    void CreditAtOnce(int amount, Flight& flight);
    void CreditOwed();
    int inFlight_ = 0;
    std::vector<std::weak_ptr<Flight>> flights_;
};

} // namespace pictavo
