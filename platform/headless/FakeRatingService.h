#pragma once
// Store rating for tests: whether a request may be shown, the prompts asked for, and the player's
// choice delivered when the test makes it.
#include "engine/PhoneServices.h"

#include <functional>

namespace pictavo {

class FakeRatingService : public RatingService {
public:
    bool CanRequestRating() const override { return !disabled; }
    void ShowRatingPrompt(std::function<void(RatingAction)> callback) override {
        ++prompts;
        pending = std::move(callback);
    }
    void DisableRating() override {
        disabled = true;
        ++disableCalls;
    }
    void NotePuzzleSolved() override { ++solvedNotices; }
    // The player answers the prompt on screen; false when no prompt is open.
    bool Choose(RatingAction action) {
        if (!pending) return false;
        auto callback = std::move(pending);
        pending = nullptr;
        callback(action);
        return true;
    }

    bool disabled = false;
    int prompts = 0;
    int disableCalls = 0;
    int solvedNotices = 0;
    std::function<void(RatingAction)> pending;
};

} // namespace pictavo
