#pragma once
// The store-rating prompt on the desktop: an in-game dialog with rate, later, never and feedback.
// It keeps to what a player puts up with: never before kMinSolved puzzles solved in all, at most once
// a day by the game's wall clock, and never again after rate or never. The solved count, the time of
// the last prompt and "no more requests" are kept in the preferences store, so they hold across
// restarts.
#include "engine/PhoneServices.h"

#include <chrono>

namespace pictavo {

class LocalRatingService : public RatingService {
public:
    static constexpr const char* kDisabledKey = "RatingRequestsDisabled";
    static constexpr const char* kSolvedKey = "RatingPuzzlesSolved";
    static constexpr const char* kLastPromptKey = "RatingLastPromptTime"; // seconds since 1970, UTC
    static constexpr int kMinSolved = 10;
    static constexpr std::chrono::hours kMinGap{24};

    bool CanRequestRating() const override;
    void ShowRatingPrompt(std::function<void(RatingAction)> callback) override;
    void DisableRating() override;
    void NotePuzzleSolved() override;
    static bool IsPromptOpen();

private:
    static bool PromptedRecently();
};

} // namespace pictavo
