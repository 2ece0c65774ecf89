#pragma once
// The level-complete panel: the puzzle's picture, the answer in capitals, the reward "+N", a
// continue button and one of two offers (share, or double the coins with a video), each half of the
// time. When it first shows, the reward flies as coins from "+N" to the coin counter; an offer taken
// pays it again: the label then says "+2N", and a line in the offer's place says it was doubled.
#include "engine/Component.h"
#include "engine/PhoneServices.h"

namespace pictavo {

class Button;
class CategoryCompletePanel;
class GameObject;
class Image;
class ParticleBurst;
class Text;

class LevelCompletePanel : public Component {
public:
    Image* image = nullptr;
    Button* continueButton = nullptr;
    Button* doubleCoinButton = nullptr;
    Text* answer = nullptr;
    Text* cost = nullptr;
    Text* paidNote = nullptr; // "Reward doubled: +2N coins", where the offer was
    Button* shareButton = nullptr;
    GameObject* coinText = nullptr; // the coin counter; coins fly to its second child
    // Shown by continue after the last puzzle of a category, in place of the trip to the menu.
    CategoryCompletePanel* categoryComplete = nullptr;
    // The level's confetti, still falling as the panel opens: the panel takes it under its card.
    ParticleBurst* confetti = nullptr;

    static constexpr float kCoinDelay = 2.0f;

    void Initialize();
    void Start() override { Initialize(); }
    // While the panel is up, a store-rating request waits (RatingPrompter); the confetti goes
    // under the card.
    void OnEnable() override;
    void OnDisable() override;

    // Shares the solved puzzle and pays the level reward a second time (once: the button goes, and a
    // second call pays nothing).
    void ShareToDoubleCoins();
    // The "Double" video pays the level reward once more, once: true the first time (the button
    // goes), false after, and after a share.
    bool TakeDoubleCoinsOffer();
    // The answer of the store-rating prompt, and its two ways out.
    void RatingCallback(RatingAction action);
    // What RatingCallback does; the prompt's answer may come after the panel has gone.
    static void HandleRating(RatingAction action);
    void RateFromCallBack();
    void OpenMailForFeedback();

private:
    void ShowOneOffer();
    void PayReward();
    // The reward label says what the level has paid: "+N", and "+2N" once an offer pays it again.
    void ShowPaid(int coins);
    void AskForRating();
    static void Rate();
    static void OpenMail();
    Routine ShareRoutine();
    // Hides a used offer; the line saying what was paid takes its place.
    void DropOffer(Button* offer);

    bool rewardDoubled_ = false; // by Share or by Double: the level pays twice at most
    int paid_ = 0;
    bool continued_ = false;
};

} // namespace pictavo
