#include "game/gameplay/LevelCompletePanel.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BoardEffects.h"
#include "game/gameplay/CoinAnimationManager.h"
#include "game/gameplay/LevelManager.h"

namespace pictavo {

void LevelCompletePanel::Initialize() {
    if (GameObject* picture = FindWithTag("winImage"); picture && image)
        if (auto* shown = picture->GetComponent<Image>()) image->sprite = shown->sprite;
    if (answer) answer->text = text::ToUpper(LevelManager::rightAnswer);
    if (cost) cost->text = "+" + std::to_string(LevelManager::completeLvlCoins);
    Log::Info("Initialize called");
    // The store-rating prompt is offered here after every second level once the rating piece exists.
    DataManager::currentNotificationAnswer.clear();
    if (continueButton) continueButton->onClick.Add([] {
        board::PlaySound("blup");
        StaticBehaviors::OnLevelComplete(LevelManager::infoTosave);
    });
    ShowOneOffer();
    PayReward();
}

// Share and the double-coins video come with their own pieces; their buttons click for now.
void LevelCompletePanel::ShowOneOffer() {
    const bool share = Random::Range(0, 2) == 1;
    if (shareButton) shareButton->gameObject()->SetActive(share);
    if (doubleCoinButton) doubleCoinButton->gameObject()->SetActive(!share);
    for (Button* offer : {shareButton, doubleCoinButton})
        if (offer) offer->onClick.Add([] { board::PlaySound("blup"); });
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
