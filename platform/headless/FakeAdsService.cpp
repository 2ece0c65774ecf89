/*
 * Imitates an ad provider with flags and counters. A load makes an ad ready if loadsSucceed is
 * set, and a show uses that ad up, so the next show needs another load. A rewarded video then
 * stays on screen until CompleteVideo or SkipVideo ends it.
 */
#include "platform/headless/FakeAdsService.h"

namespace pictavo {

void FakeAdsService::Initialize() {
    initialized = true;
    ++initializeCalls;
}

void FakeAdsService::ShowBanner() {
    bannerShown = true;
    ++bannerShowCalls;
}

void FakeAdsService::HideBanner() {
    bannerShown = false;
    ++bannerHideCalls;
}

void FakeAdsService::LoadInterstitial() {
    ++interstitialLoads;
    if (loadsSucceed) interstitialReady = true;
}

void FakeAdsService::ShowInterstitial() {
    ++interstitialShowCalls;
    if (!interstitialReady) return;
    interstitialReady = false;
    ++interstitialsShown;
}

void FakeAdsService::LoadRewardedVideo() {
    ++rewardedLoads;
    if (loadsSucceed) rewardedReady = true;
}

void FakeAdsService::ShowRewardedVideo() {
    ++rewardedShowCalls;
    if (!rewardedReady) return;
    rewardedReady = false;
    videoPlaying = true;
}

void FakeAdsService::CompleteVideo() {
    // Cleared before the event, so its handlers already find no video playing.
    videoPlaying = false;
    RewardedVideoCompleted.Invoke("fake", "rewardedVideo");
}

void FakeAdsService::SkipVideo() {
    videoPlaying = false;
    RewardedVideoSkipped.Invoke("fake", "rewardedVideo");
}

} // namespace pictavo
