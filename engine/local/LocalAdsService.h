#pragma once
// Ads on the desktop, drawn in the game's window over every scene: a banner strip at the bottom, an
// interstitial card with a close button, and a rewarded video player with a countdown. Loads become
// ready after a short delay, or fail when told to, so both the ready and the not-ready paths are real.
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/PhoneServices.h"

namespace pictavo {

class GameObject;
class RewardedVideoPlayer;

struct LocalAdsSettings {
    float loadDelay = 1.f;    // seconds from a load request to a ready ad
    float videoSeconds = 5.f; // length of a rewarded video
    bool failLoads = false;   // every load fails: nothing ever becomes ready
};

class LocalAdsService : public AdsService {
public:
    static constexpr float kBannerHeight = 100; // canvas units

    explicit LocalAdsService(LocalAdsSettings settings = {});
    ~LocalAdsService() override;
    LocalAdsService(const LocalAdsService&) = delete;
    LocalAdsService& operator=(const LocalAdsService&) = delete;

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerShown() const override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitial_.ready; }
    void ShowInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoReady() const override { return rewarded_.ready; }
    void ShowRewardedVideo() override;

    LocalAdsSettings& settings() { return settings_; }
    bool IsInterstitialShowing() const;
    bool IsVideoShowing() const;
    RewardedVideoPlayer* Player() const;

private:
    struct Slot {
        bool ready = false;
        bool loading = false;
        double readyAt = 0; // game time
    };
    void Request(Slot& slot, const char* kind);
    void Tick();
    void Settle(Slot& slot, const char* kind);
    void CloseInterstitial();
    void VideoEnded(bool watched);

    LocalAdsSettings settings_;
    bool initialized_ = false;
    Slot interstitial_, rewarded_;
    Weak<GameObject> banner_, interstitialView_;
    Weak<RewardedVideoPlayer> player_;
    Engine::SystemId system_;
};

} // namespace pictavo
