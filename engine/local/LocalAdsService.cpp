#include "engine/local/LocalAdsService.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/local/LocalPalette.h"
#include "engine/ui/PopIn.h"
#include "engine/local/RewardedVideoPlayer.h"
#include "engine/ui/Widgets.h"

namespace pictavo {
namespace {
constexpr const char* kNetwork = "local";
constexpr const char* kPlacement = "rewardedVideo";

bool Alive(const GameObject* o) { return o && !o->IsDestroyed(); }

// A round dark button with the close icon.
Button* CloseButton(GameObject* parent, const std::string& name) {
    return ui::IconButton(parent, name, "close.png", Color(0, 0, 0, 0.55f), Color::White(), 14);
}

// A small "Ad" badge, so the player always knows what is an ad.
void AdBadge(GameObject* parent, Vector2 anchor, Vector2 position) {
    auto* badge = ui::Card(parent, "AdBadge", {56, 30}, local::colors::Gold);
    badge->transform().Place(anchor, position, {56, 30});
    badge->raycastTarget = false;
    ui::Stretch(ui::Label(badge->gameObject(), "Text", "Ad", 18, local::colors::Ink, FontStyle::Bold)->gameObject());
}

GameObject* MakeBanner() {
    auto* banner = GameObject::Create("AdBanner", Engine::Get().PersistentRoot());
    // Inside the safe area: lift the strip above a bottom inset, if the screen has one.
    float inset = 0;
    if (auto* platform = Engine::Get().services().platform)
        inset = platform->SafeArea().y / Engine::Get().CanvasScale();
    banner->transform().anchorMin = {0, 0};
    banner->transform().anchorMax = {1, 0};
    banner->transform().pivot = {0.5f, 0};
    banner->transform().anchoredPosition = {0, inset};
    banner->transform().sizeDelta = {0, LocalAdsService::kBannerHeight};
    banner->AddComponent<Image>()->color = local::colors::Paper;
    auto* line = GameObject::Create("Line", banner);
    line->transform().anchorMin = {0, 1};
    line->transform().anchorMax = {1, 1};
    line->transform().pivot = {0.5f, 1};
    line->transform().sizeDelta = {0, 2};
    line->AddComponent<Image>()->color = local::colors::Line;
    AdBadge(banner, {0, 0.5f}, {52, 0});
    auto* label = ui::Label(banner, "Text", "Ad · Pictavo", 28, local::colors::Muted, FontStyle::Bold);
    label->transform().Stretch(100, 0, 24, 0);
    return banner;
}

GameObject* MakeInterstitial(const std::function<void()>& onClose) {
    auto* overlay = ui::Overlay("AdInterstitial");
    Image* backdrop = ui::Backdrop(overlay, "Backdrop", Color::FromBytes(0x10, 0x10, 0x14, 0xF0));
    auto* card = ui::Card(overlay, "Card", {520, 700}, Color::White());
    AdBadge(card->gameObject(), {0, 1}, {48, -36});
    auto* logo = GameObject::Create("Picture", card->gameObject());
    logo->transform().Place({0.5f, 0.5f}, {0, 90}, {360, 360});
    auto* picture = logo->AddComponent<Image>();
    picture->sprite = Resources::LoadAssetTexture("ui/gift.png");
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    auto* title = ui::Label(card->gameObject(), "Title", "Ad · Pictavo", 36, local::colors::Ink, FontStyle::Bold);
    title->transform().Place({0.5f, 0}, {0, 190}, {460, 60});
    auto* text = ui::Label(card->gameObject(), "Text", "An advertisement would play here.", 24, local::colors::Muted,
                           FontStyle::Regular);
    text->transform().Place({0.5f, 0}, {0, 120}, {460, 60});
    auto* close = CloseButton(overlay, "AdClose");
    close->transform().Place({1, 1}, {-56, -56}, {ui::kLeastTouchTarget, ui::kLeastTouchTarget});
    close->onClick.Add(onClose);
    ui::KeyScope(overlay, nullptr, close);
    PopIn::Attach(overlay, card->gameObject(), backdrop);
    return overlay;
}

RewardedVideoPlayer* MakePlayer(float seconds) {
    auto* overlay = ui::Overlay("AdRewardedVideo");
    Image* backdrop = ui::Backdrop(overlay, "Backdrop", local::colors::ClipBackdrop);
    auto* player = overlay->AddComponent<RewardedVideoPlayer>();
    player->duration = seconds;
    auto* card = ui::Card(overlay, "Clip", {540, 620}, local::colors::ClipCard);
    card->transform().anchoredPosition = {0, 60};
    auto* picture = GameObject::Create("Picture", card->gameObject());
    picture->transform().Place({0.5f, 0.5f}, {0, 40}, {320, 320});
    auto* image = picture->AddComponent<Image>();
    image->sprite = Resources::LoadAssetTexture("ui/gift.png");
    image->preserveAspect = true;
    image->raycastTarget = false;
    player->picture = &picture->transform();
    auto* title = ui::Label(card->gameObject(), "Title", "Ad · Pictavo", 34, Color::White(), FontStyle::Bold);
    title->transform().Place({0.5f, 1}, {0, -60}, {480, 60});
    // Plain bars: the rounded art has corners taller than this thin track.
    auto* track = GameObject::Create("Progress", card->gameObject());
    track->transform().Place({0.5f, 0}, {0, 70}, {460, 12});
    track->AddComponent<Image>()->color = Color::White().WithAlpha(0.2f);
    auto* fill = GameObject::Create("Fill", track);
    fill->transform().anchorMin = {0, 0};
    fill->transform().anchorMax = {0, 1};
    fill->transform().pivot = {0, 0.5f};
    fill->transform().sizeDelta = {0, 0};
    fill->AddComponent<Image>()->color = local::colors::Gold;
    player->progressFill = &fill->transform();
    player->countdown = ui::Label(overlay, "Countdown", "", 28, Color::White(), FontStyle::Bold);
    player->countdown->transform().Place({0.5f, 0.5f}, {0, -330}, {480, 50});
    auto* close = CloseButton(overlay, "AdClose");
    close->transform().Place({1, 1}, {-56, -56}, {ui::kLeastTouchTarget, ui::kLeastTouchTarget});
    close->onClick.Add([player] { player->Close(); });
    ui::KeyScope(overlay, nullptr, close); // Escape skips the video, as its close button does
    AdBadge(overlay, {0, 1}, {52, -56});
    PopIn::Attach(overlay, card->gameObject(), backdrop);
    return player;
}
} // namespace

LocalAdsService::LocalAdsService(LocalAdsSettings settings) : settings_(settings) {
    system_ = Engine::Get().AddSystem([this](float) { Tick(); },
                                      [this] { return interstitial_.loading || rewarded_.loading; });
}

LocalAdsService::~LocalAdsService() {
    Engine::Get().RemoveSystem(system_);
    if (auto* player = player_.get()) player->onEnded = nullptr;
}

void LocalAdsService::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Log::Info(settings_.failLoads ? "Ads runtime initialized (loads will fail)" : "Ads runtime initialized");
    // Like the phone networks, the runtime starts loading one ad of each kind right away.
    LoadInterstitial();
    LoadRewardedVideo();
}

void LocalAdsService::ShowBanner() {
    GameObject* banner = banner_.get();
    if (!Alive(banner)) {
        banner = MakeBanner();
        banner_.Reset(banner);
    }
    banner->SetActive(true);
}

void LocalAdsService::HideBanner() {
    if (auto* banner = banner_.get(); Alive(banner)) banner->SetActive(false);
}

bool LocalAdsService::IsBannerShown() const {
    const GameObject* banner = banner_.get();
    return Alive(banner) && banner->activeSelf();
}

void LocalAdsService::Request(Slot& slot, const char* kind) {
    if (slot.ready || slot.loading) return;
    slot.loading = true;
    slot.readyAt = Time::time() + settings_.loadDelay;
    Log::Info(std::string("Ads: loading ") + kind);
}

void LocalAdsService::LoadInterstitial() { Request(interstitial_, "interstitial"); }
void LocalAdsService::LoadRewardedVideo() { Request(rewarded_, "rewarded video"); }

void LocalAdsService::Tick() {
    Settle(interstitial_, "interstitial");
    Settle(rewarded_, "rewarded video");
}

void LocalAdsService::Settle(Slot& slot, const char* kind) {
    if (!slot.loading || Time::time() + 1e-6 < slot.readyAt) return;
    slot.loading = false;
    slot.ready = !settings_.failLoads;
    Log::Write(slot.ready ? LogLevel::Info : LogLevel::Warning,
               std::string("Ads: ") + kind + (slot.ready ? " ready" : " failed to load"));
}

bool LocalAdsService::IsInterstitialShowing() const { return Alive(interstitialView_.get()); }

bool LocalAdsService::IsVideoShowing() const {
    const auto* player = player_.get();
    return player && Alive(player->gameObject());
}

RewardedVideoPlayer* LocalAdsService::Player() const { return IsVideoShowing() ? player_.get() : nullptr; }

void LocalAdsService::ShowInterstitial() {
    if (!interstitial_.ready || IsInterstitialShowing() || IsVideoShowing()) {
        Log::Info("Ads: no interstitial ready; nothing shown");
        return;
    }
    interstitial_.ready = false;
    interstitialView_.Reset(MakeInterstitial([this] { CloseInterstitial(); }));
    Log::Info("Ads: interstitial shown");
}

void LocalAdsService::CloseInterstitial() {
    if (auto* view = interstitialView_.get(); Alive(view)) GameObject::Destroy(view);
    Log::Info("Ads: interstitial closed");
    // Like the phone networks, the next one starts loading as soon as one has been seen.
    LoadInterstitial();
}

void LocalAdsService::ShowRewardedVideo() {
    if (!rewarded_.ready || IsVideoShowing()) {
        Log::Warning("Ads: no rewarded video ready; nothing shown");
        return;
    }
    rewarded_.ready = false;
    auto* player = MakePlayer(settings_.videoSeconds);
    player->onEnded = [this](bool watched) { VideoEnded(watched); };
    player_.Reset(player);
    Log::Info("Ads: rewarded video started");
}

void LocalAdsService::VideoEnded(bool watched) {
    Log::Info(watched ? "Ads: rewarded video watched to the end" : "Ads: rewarded video closed early");
    if (watched) RewardedVideoCompleted.Invoke(kNetwork, kPlacement);
    else RewardedVideoSkipped.Invoke(kNetwork, kPlacement);
}

} // namespace pictavo
