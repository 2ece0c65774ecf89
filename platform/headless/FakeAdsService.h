#pragma once
// Ads for tests: ready flags the test sets, loads that succeed or fail on demand, and the completed
// or skipped event raised when the test says the player watched or closed the video.
#include "engine/PhoneServices.h"

namespace pictavo {

class FakeAdsService : public AdsService {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize() override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerShown() const override { return bannerShown; }
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoReady() const override { return rewardedReady; }
    void ShowRewardedVideo() override;

    // The player watched the video to the end / closed it early. Ends the video on screen.
    void CompleteVideo();
    void SkipVideo();

    bool initialized = false;
    bool bannerShown = false;
    bool interstitialReady = true;
    bool rewardedReady = true;
    bool loadsSucceed = true;   // a load makes the ad ready at once
    bool videoPlaying = false;
    int initializeCalls = 0;
    int bannerShowCalls = 0;
    int bannerHideCalls = 0;
    int interstitialLoads = 0;
    int interstitialShowCalls = 0; // every show request
    int interstitialsShown = 0;    // requests that found one ready
    int rewardedLoads = 0;
    int rewardedShowCalls = 0;
};

} // namespace pictavo
