#pragma once
// The store-rating prompt on the desktop: an in-game dialog with rate, later, never and feedback.
// "No more requests" is kept in the preferences store, so it holds across restarts.
#include "engine/PhoneServices.h"

namespace pictavo {

class LocalRatingService : public RatingService {
public:
    static constexpr const char* kDisabledKey = "RatingRequestsDisabled";
    bool CanRequestRating() const override;
    void ShowRatingPrompt(std::function<void(RatingAction)> callback) override;
    void DisableRating() override;
    static bool IsPromptOpen();
};

} // namespace pictavo
