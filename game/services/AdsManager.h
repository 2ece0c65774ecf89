#pragma once
// The game's one front to the ads service: the banner on the gameplay screen, an interstitial after
// every third continue tap, and rewarded videos whose purpose (adType) decides the reward paid when
// the service reports a video watched to the end. It survives scene loads, so a video completed after
// a scene change is still paid — as far as what it pays still exists.
#include "engine/Event.h"
#include "engine/Singleton.h"
#include "game/services/AdCallType.h"
#include "game/services/AdReward.h"

#include <string>

namespace pictavo {

class AdsService;

class AdsManager : public Singleton_DDOL<AdsManager> {
public:
    AdCallType adType = AdCallType::SOLVE_PUZZLE;
    int earnCoinsReward = 25;
    // The level reward a double-coins video pays once more; set by the level-complete panel when it
    // asks for the video, so the reward is known even after the puzzle was left.
    int doubleCoinsReward = 0;

    // A watched video's reward, offered to the gameplay screen before the ads front pays it itself.
    static inline Event<AdReward&> OnRewardEarned;
    static void ResetClassState() { OnRewardEarned.Clear(); }

    static constexpr const char* kSkippedLog = "Rewarded ad was skipped. The user should NOT be rewarded.";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowRewardVideoAd(AdCallType type);
    void ShowBannerAd();
    void HideBannerAd();
    void ShowInterstitialAd();

    // The service's rewarded-video events.
    void RewardedVideoAdCompleted(const std::string& network, const std::string& placement);
    void RewardedVideoAdSkipped(const std::string& network, const std::string& placement);

private:
    static AdsService* Ads();
    void PayHint();
    void PayDoubleCoins();
    void PayCoins(int amount, const char* what);
    static AdReward Offer(AdCallType type, int coins);
    void SubscribeForGameEvents();
    void UnsubscribeFromGameEvents();
    bool IsRegistered() const { return Singleton<AdsManager>::instance_.get() == this; }

    AdsService* subscribedTo_ = nullptr;
    Event<const std::string&, const std::string&>::Id completedId_ = 0, skippedId_ = 0;
    Event<>::Id interstitialId_ = 0, bannerId_ = 0;
};

} // namespace pictavo
