#include "game/gameplay/LevelCompletePanel.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BoardEffects.h"
#include "game/gameplay/CategoryCompletePanel.h"
#include "game/gameplay/CoinAnimationManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/AdsManager.h"
#include "game/services/RatingPrompter.h"
#include "game/services/ShareMessages.h"
#include "game/services/ShareSettings.h"

namespace pictavo {

void LevelCompletePanel::Initialize() {
    if (GameObject* picture = FindWithTag("winImage"); picture && image)
        if (auto* shown = picture->GetComponent<Image>()) image->sprite = shown->sprite;
    if (answer) answer->text = text::ToUpper(LevelManager::rightAnswer);
    ShowPaid(LevelManager::completeLvlCoins);
    Log::Info("Initialize called");
    AskForRating();
    DataManager::currentNotificationAnswer.clear();
    DataManager::currentNotificationDisplay.reset();
    if (continueButton) continueButton->onClick.Add([this] {
        // Once: a tap and an Enter in the same frame both reach the button before the next scene
        // replaces it.
        if (continued_) return;
        continued_ = true;
        board::PlaySound("blup");
        const LevelInfoRef& next = LevelManager::infoTosave;
        if (categoryComplete && StaticBehaviors::IsCategoryFinished(next)) {
            // The celebration takes the card's place; the panel itself stays open under it (the
            // rating prompt waits for it), but its title and offer no longer peek out around it.
            if (GameObject* card = gameObject()->Find("Holder")) card->SetActive(false);
            categoryComplete->Show(next->directoryName);
        } else {
            StaticBehaviors::OnLevelComplete(next);
        }
    });
    ShowOneOffer();
    PayReward();
}

void LevelCompletePanel::ShowOneOffer() {
    const bool share = Random::Range(0, 2) == 1;
    if (shareButton) shareButton->gameObject()->SetActive(share);
    if (doubleCoinButton) doubleCoinButton->gameObject()->SetActive(!share);
    if (shareButton) shareButton->onClick.Add([this] {
        board::PlaySound("blup");
        ShareToDoubleCoins();
    });
    if (doubleCoinButton) doubleCoinButton->onClick.Add([] {
        board::PlaySound("blup");
        if (auto* ads = AdsManager::Instance()) {
            ads->doubleCoinsReward = LevelManager::completeLvlCoins;
            ads->ShowRewardVideoAd(AdCallType::DOUBLE_COINS);
        }
    });
}

void LevelCompletePanel::OnEnable() {
    if (RatingPrompter* prompter = RatingPrompter::Instance()) prompter->Hold();
    // Between the backdrop and the card: the pieces fall around "Well done!", not over its words.
    // The panel covers the canvas, so the confetti keeps its place in canvas units.
    GameObject* card = gameObject()->Find("Holder");
    if (confetti && card && confetti->gameObject()->parent() != gameObject()) {
        confetti->gameObject()->SetParent(gameObject());
        confetti->gameObject()->SetSiblingIndex(card->SiblingIndex());
    }
}

void LevelCompletePanel::OnDisable() {
    if (RatingPrompter* prompter = RatingPrompter::Registered()) prompter->Release();
}

// After every second level of a category (the next level is even), if the store allows it. The
// store counts the solved puzzles for its own pacing; the prompt itself waits until the panel has
// closed.
void LevelCompletePanel::AskForRating() {
    DataManager* data = DataManager::Instance();
    RatingService* rating = Engine::Get().services().phone.rating;
    if (!data || !rating) return;
    rating->NotePuzzleSolved();
    const CurrentTask task = data->GetData(data->currentDir);
    const int next = task.savedData ? task.savedData->currentLevel : 0;
    if (next < 1 || next % 2 != 0 || !rating->CanRequestRating()) return;
    RatingPrompter* prompter = RatingPrompter::Instance();
    if (!prompter) {
        Log::Error("Rating: no rating prompter is running; the request is dropped");
        return;
    }
    prompter->Request([](RatingAction action) {
        // The panel is gone by the time the player answers; the answer needs nothing of it.
        LevelCompletePanel::HandleRating(action);
    });
}

bool LevelCompletePanel::TakeDoubleCoinsOffer() {
    if (rewardDoubled_) return false;
    rewardDoubled_ = true;
    ShowPaid(paid_ + LevelManager::completeLvlCoins);
    DropOffer(doubleCoinButton);
    return true;
}

void LevelCompletePanel::ShowPaid(int coins) {
    paid_ = coins;
    if (cost) cost->text = "+" + std::to_string(coins);
}

void LevelCompletePanel::ShareToDoubleCoins() {
    // Once, like Double: the share button goes only at the end of the frame.
    if (rewardDoubled_) return;
    rewardDoubled_ = true;
    if (doubleCoinButton) doubleCoinButton->interactable = false;
    StartCoroutine(ShareRoutine());
}

Routine LevelCompletePanel::ShareRoutine() {
    co_await EndOfFrame{};
    if (auto* share = Engine::Get().services().phone.share)
        share->ShareScreenshot(ShareMessages::kPuzzleScreenshot, ShareMessages::LevelComplete(), "");
    // Paid once the share sheet was asked for, whether or not the player shares.
    CoinAnimationManager* coins = CoinAnimationManager::Instance();
    GameObject* target = coinText ? coinText->GetChild(1) : nullptr;
    if (coins && cost && target)
        coins->Animate(cost->transform().position(), LevelManager::completeLvlCoins, target->transform().position(), kCoinDelay);
    else if (DataManager* data = DataManager::Instance())
        data->EarnCoins(LevelManager::completeLvlCoins);
    ShowPaid(paid_ + LevelManager::completeLvlCoins);
    DropOffer(shareButton);
}

void LevelCompletePanel::DropOffer(Button* offer) {
    if (!offer || !offer->gameObject()->activeSelf()) return;
    offer->gameObject()->SetActive(false);
    if (!paidNote) return;
    paidNote->text = text::Format(DataManager::LocalizedOr(ElementType::reward_doubled, "Reward doubled: +{0} coins"),
                                  std::to_string(paid_));
    if (paidNote->text.find(std::to_string(paid_)) == std::string::npos) // a translation that lost its {0}
        paidNote->text = text::Format("Reward doubled: +{0} coins", std::to_string(paid_));
    paidNote->gameObject()->SetActive(true);
}

void LevelCompletePanel::RatingCallback(RatingAction action) { HandleRating(action); }

void LevelCompletePanel::HandleRating(RatingAction action) {
    switch (action) {
    case RatingAction::Refuse:
        if (auto* rating = Engine::Get().services().phone.rating) rating->DisableRating();
        break;
    case RatingAction::Postpone: break;
    case RatingAction::Feedback: OpenMail(); break;
    case RatingAction::Rate: Rate(); break;
    }
}

void LevelCompletePanel::RateFromCallBack() { Rate(); }
void LevelCompletePanel::OpenMailForFeedback() { OpenMail(); }

void LevelCompletePanel::Rate() {
    AppPlatform* platform = Engine::Get().services().platform;
    const std::string url = ShareSettings::Current().ReviewUrl(platform ? platform->Platform() : RuntimePlatform::Desktop);
    if (platform && !url.empty()) platform->OpenURL(url);
    if (auto* rating = Engine::Get().services().phone.rating) rating->DisableRating();
}

void LevelCompletePanel::OpenMail() {
    if (AppPlatform* platform = Engine::Get().services().platform) platform->OpenURL(ShareSettings::Current().FeedbackMailUrl());
}

void LevelCompletePanel::PayReward() {
    CoinAnimationManager* coins = CoinAnimationManager::Instance();
    GameObject* target = coinText ? coinText->GetChild(1) : nullptr;
    if (!coins || !cost || !target) {
        Log::Error("The level reward could not fly to the coin counter; it is paid at once");
        if (DataManager* data = DataManager::Instance()) data->EarnCoins(LevelManager::completeLvlCoins);
        return;
    }
    coins->Animate(cost->transform().position(), LevelManager::completeLvlCoins, target->transform().position(), kCoinDelay);
}

} // namespace pictavo
