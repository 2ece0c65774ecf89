#include "game/services/RatingPrompter.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/FocusScope.h"

#include <vector>

namespace pictavo {

void RatingPrompter::Release() {
    if (holds_ > 0) --holds_;
}

void RatingPrompter::Request(std::function<void(RatingAction)> onAnswer) { waiting_ = std::move(onAnswer); }

// A popup of its own over every scene: an ad, an alert, the daily bonus.
bool RatingPrompter::OverlayShown() {
    for (const auto& child : Engine::Get().PersistentRoot()->children()) {
        if (child->IsDestroyed() || !child->activeSelf()) continue;
        std::vector<FocusScope*> scopes;
        child->GetComponentsInChildren(scopes, false);
        if (!scopes.empty()) return true;
    }
    return false;
}

void RatingPrompter::Update() {
    // The panel closes as its scene is replaced, at the end of a frame: the next frame's update
    // finds the new screen up and shows the prompt over it.
    if (!waiting_ || Held() || OverlayShown()) return;
    auto onAnswer = std::move(waiting_);
    waiting_ = nullptr;
    RatingService* rating = Engine::Get().services().phone.rating;
    if (!rating || !rating->CanRequestRating()) {
        Log::Info("Rating: the waiting request is no longer allowed");
        return;
    }
    rating->ShowRatingPrompt(std::move(onAnswer));
}

} // namespace pictavo
