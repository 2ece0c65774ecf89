#include "game/services/AdsManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/menus/DirectoryPopup.h"
#include "game/services/DailyRewardManager.h"

namespace pictavo {

AdsService* AdsManager::Ads() {
    auto* ads = Engine::Get().services().phone.ads;
    if (!ads) Log::Error("AdsManager: there is no ads service");
    return ads;
}

void AdsManager::Start() {
    auto* ads = Engine::Get().services().phone.ads;
    if (!IsRegistered() || !ads || !ads->IsInitialized()) return;
    ads->LoadInterstitial();
    ads->LoadRewardedVideo();
}

void AdsManager::OnEnable() {
    // A second copy that a reloaded scene brought along is on its way out: it must not pay as well.
    if (!IsRegistered()) return;
    SubscribeForGameEvents();
    if (subscribedTo_) return;
    auto* ads = Engine::Get().services().phone.ads;
    if (!ads) return;
    subscribedTo_ = ads;
    completedId_ = ads->RewardedVideoCompleted.Add([this](const std::string& n, const std::string& p) { RewardedVideoAdCompleted(n, p); });
    skippedId_ = ads->RewardedVideoSkipped.Add([this](const std::string& n, const std::string& p) { RewardedVideoAdSkipped(n, p); });
}

void AdsManager::OnDisable() {
    UnsubscribeFromGameEvents();
    if (!subscribedTo_) return;
    // Only if the service is still the installed one: a test may have swapped it out.
    if (Engine::Get().services().phone.ads == subscribedTo_) {
        subscribedTo_->RewardedVideoCompleted.Remove(completedId_);
        subscribedTo_->RewardedVideoSkipped.Remove(skippedId_);
    }
    subscribedTo_ = nullptr;
}

// The game's requests for ads come as events from the screens below this one.
void AdsManager::SubscribeForGameEvents() {
    if (!interstitialId_) interstitialId_ = StaticBehaviors::OnInterstitialDue.Add([this] { ShowInterstitialAd(); });
    if (!bannerId_) bannerId_ = DirectoryPopup::OnCategoryListShown.Add([this] { HideBannerAd(); });
}

void AdsManager::UnsubscribeFromGameEvents() {
    StaticBehaviors::OnInterstitialDue.Remove(interstitialId_);
    DirectoryPopup::OnCategoryListShown.Remove(bannerId_);
    interstitialId_ = bannerId_ = 0;
}

void AdsManager::ShowRewardVideoAd(AdCallType type) {
    adType = type;
    auto* ads = Ads();
    if (!ads) return;
    if (ads->IsRewardedVideoReady()) {
        ads->ShowRewardedVideo();
        return;
    }
    if (auto* alert = Engine::Get().services().phone.alert)
        alert->ShowAlert(DataManager::LocalizedOr(ElementType::ad_error_title, "Error loading Ad"),
                         DataManager::LocalizedOr(ElementType::ad_error_text, "Can't load Ad"));
    ads->LoadRewardedVideo();
}

void AdsManager::ShowBannerAd() {
    if (auto* ads = Ads()) ads->ShowBanner();
}

void AdsManager::HideBannerAd() {
    if (auto* ads = Ads()) ads->HideBanner();
}

void AdsManager::ShowInterstitialAd() {
    auto* ads = Ads();
    if (!ads) return;
    if (!ads->IsInterstitialReady()) ads->LoadInterstitial();
    ads->ShowInterstitial();
}

AdReward AdsManager::Offer(AdCallType type, int coins) {
    AdReward reward{type, coins};
    OnRewardEarned.Invoke(reward);
    return reward;
}

// A hint with no board to land on (the puzzle was left, or the board is dealing, solving or
// completing) would be lost: the watched video pays the hint's price instead.
void AdsManager::PayHint() {
    const int hint = int(adType);
    const DataManager* data = DataManager::Instance();
    const int price = data ? data->HintPrice(hint) : 0;
    const AdReward reward = Offer(adType, price);
    if (reward.taken) return;
    Log::Warning(std::string(reward.screenSeen ? "Rewarded video completed while the board was busy"
                                               : "Rewarded video completed after the puzzle was left") +
                 "; the hint is not applied, its price of " + std::to_string(price) + " coins is paid instead");
    PayCoins(price, "the hint's price is");
}

void AdsManager::PayDoubleCoins() {
    const AdReward reward = Offer(AdCallType::DOUBLE_COINS, doubleCoinsReward);
    if (reward.refused) {
        Log::Warning("Rewarded video completed but the level reward was doubled already; nothing more is paid");
        return;
    }
    if (!reward.taken) PayCoins(doubleCoinsReward, "the level reward is");
}

// Coins fly to the gameplay screen's counter when there is one.
void AdsManager::PayCoins(int amount, const char* what) {
    if (Offer(AdCallType::EARN_COINS, amount).taken) return;
    // Off the gameplay screen there is no coin counter to fly to: credit the coins at once.
    Log::Warning(std::string("Rewarded video completed after the puzzle was left; ") + what + " paid without the coin flight");
    if (auto* data = DataManager::Instance()) data->EarnCoins(amount);
}

void AdsManager::RewardedVideoAdCompleted(const std::string&, const std::string&) {
    switch (adType) {
    case AdCallType::SOLVE_PUZZLE:
    case AdCallType::REMOVE_WRONG_LETTERS:
    case AdCallType::REVEAL_LETTER: PayHint(); break;
    case AdCallType::EARN_COINS: PayCoins(earnCoinsReward, "the earned coins are"); break;
    case AdCallType::DOUBLE_COINS: PayDoubleCoins(); break;
    case AdCallType::DOUBLE_DAILY_REWARD:
        if (auto* daily = DailyRewardManager::Instance()) daily->DoubleDailyReward();
        else Log::Warning("Rewarded video completed but there is no daily reward manager; nothing doubled");
        break;
    }
    if (auto* ads = Ads()) ads->LoadRewardedVideo();
}

void AdsManager::RewardedVideoAdSkipped(const std::string&, const std::string&) { Log::Info(kSkippedLog); }

} // namespace pictavo
