/*
 * Dresses the panel each time it is enabled and sends a watch tap to AdsManager, which shows the
 * video and later pays its own earnCoinsReward. The reward field here only fills the title, so the
 * two amounts must be kept equal.
 */
#include "game/services/CoinsPopup.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/menus/MusicManager.h"
#include "game/services/AdsManager.h"

namespace pictavo {
namespace {
void Blup() {
    if (auto* music = MusicManager::instance()) music->PlaySound("blup");
}
// "Earn 25 Coins", in the played language when its file has the label.
std::string Title(int reward) {
    std::string pattern = "Earn {0} Coins";
    if (auto* data = DataManager::Instance())
        if (auto it = data->localizedText.find(ElementType::earn_n_coins); it != data->localizedText.end()) pattern = it->second;
    if (const auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, std::to_string(reward));
    return pattern;
}
} // namespace

void CoinsPopup::OnEnable() {
    if (titleText) titleText->text = Title(reward);
    if (titleImage) {
        if (auto sprite = Resources::LoadTexture("earn_coins")) titleImage->sprite = sprite;
        else Log::Error("CoinsPopup: the picture \"earn_coins\" is missing from the resources");
    }
    if (watchAd) {
        // Enabling repeats: without the clearing, a second showing would make one tap ask for two
        // videos.
        watchAd->onClick.Clear();
        watchAd->onClick.Add([] {
            Blup();
            if (auto* ads = AdsManager::Instance()) ads->ShowRewardVideoAd(AdCallType::EARN_COINS);
        });
    }
    // This button also carries the scene's closing handler, so nothing is cleared; the flag keeps
    // the sound from being added twice.
    if (close && !closeBound_) {
        close->onClick.Add(Blup);
        closeBound_ = true;
    }
}

} // namespace pictavo
