#pragma once
// Makes the game's store-rating requests at a moment that respects the player: a request made while
// the level-complete panel is up waits until the panel has closed and is made on the frame after, so
// the prompt shows over the next board or the menu, never over the panel, nor over a popup that lies
// over every scene (the interstitial that may follow the same continue tap). One request waits at
// most; the rating service is asked again at that moment whether it allows it. Survives scene loads.
#include "engine/PhoneServices.h"
#include "engine/Singleton.h"

#include <functional>

namespace pictavo {

class RatingPrompter : public Singleton_DDOL<RatingPrompter> {
public:
    // A panel that no prompt may cover opens (Hold) and closes (Release); they come in pairs.
    void Hold() { ++holds_; }
    void Release();
    bool Held() const { return holds_ > 0; }
    // Asks for the prompt with this answer handler once nothing holds it; a later request replaces
    // one still waiting.
    void Request(std::function<void(RatingAction)> onAnswer);
    bool HasWaitingRequest() const { return static_cast<bool>(waiting_); }

    void Update() override;

private:
    static bool OverlayShown();

    int holds_ = 0;
    std::function<void(RatingAction)> waiting_;
};

} // namespace pictavo
