#include "game/gameplay/HintPopup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BoardEffects.h"
#include "game/gameplay/UIManager.h"
#include "game/services/AdsManager.h"

namespace pictavo {
namespace {
// A hint's video asks for the AdCallType of the hint's index; the values after the hints pay coins.
static_assert(int(AdCallType::SOLVE_PUZZLE) == kSolvePuzzle && int(AdCallType::REMOVE_WRONG_LETTERS) == kRemoveLetters &&
              int(AdCallType::REVEAL_LETTER) == kRevealLetter && int(AdCallType::EARN_COINS) == kHintCount);

int32_t PriceOf(int hint) {
    const DataManager* data = DataManager::Instance();
    return data ? data->HintPrice(hint) : 0;
}

// A label of the played language, or `fallback` when the language file does not have it.
std::string Localized(ElementType key, const std::string& fallback) {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->localizedText.count(key)) return fallback;
    return data->GetLocalizedValue(key);
}
} // namespace

std::string HintPopup::Title(int hint) const {
    return Localized(kHints[size_t(hint)].titleKey, titles[size_t(hint)]);
}

void HintPopup::Initialize(int hint) {
    if (!IsHint(hint)) {
        Log::Error("There is no hint " + std::to_string(hint) + "; the hint popup stays closed");
        Hide();
        return;
    }
    index = hint;
    HideShortOfCoins();
    if (hintText) hintText->text = Title(hint);
    if (hintImage) hintImage->sprite = Resources::LoadTexture("Hints\\" + images[size_t(hint)]);
    if (coinText) coinText->text = text::Format(Localized(ElementType::use_price, "USE {0}"), std::to_string(PriceOf(hint)));
    for (Button* b : {hintButton, watchAd, close})
        if (b) b->onClick.Clear();
    if (hintButton) hintButton->onClick.Add([this] { Purchase(); });
    if (watchAd) watchAd->onClick.Add([this, hint] {
        if (RefusedWhileBusy()) return;
        board::PlaySound("blup");
        if (auto* ads = AdsManager::Instance()) ads->ShowRewardVideoAd(AdCallType(hint));
    });
    if (close) close->onClick.Add([this] {
        board::PlaySound("blup");
        Hide();
    });
}

// Nothing is sold or asked for while the board cannot take the hint.
bool HintPopup::RefusedWhileBusy() {
    const UIManager* screen = UIManager::Instance();
    if (!screen || !screen->IsBusy()) return false;
    Log::Info(std::string("The board is busy (") + UIManager::Describe(screen->BusyState()) +
              "): the hint popup closes without selling");
    Hide();
    return true;
}

void HintPopup::Purchase() {
    if (RefusedWhileBusy()) return;
    DataManager* data = DataManager::Instance();
    if (data && data->coins >= PriceOf(index)) {
        UseHint(index);
        board::PlaySound("blup");
        data->SpendCoins(index);
        return;
    }
    if (watchAd) board::ShakeX(watchAd->gameObject(), 0.1f, 0.5f);
    board::Vibrate(HapticKind::Error, 1);
    ShowShortOfCoins();
}

void HintPopup::ShowShortOfCoins() {
    if (!shortMessage) return;
    shortMessage->text = Localized(ElementType::not_enough_coins, "Not enough coins");
    shortMessage->gameObject()->SetActive(true);
    shortMessageLeft_ = shortMessageSeconds;
}

void HintPopup::HideShortOfCoins() {
    shortMessageLeft_ = 0;
    if (shortMessage) shortMessage->gameObject()->SetActive(false);
}

void HintPopup::Update() {
    if (shortMessageLeft_ <= 0) return;
    shortMessageLeft_ -= Time::deltaTime();
    if (shortMessageLeft_ <= 0) HideShortOfCoins();
}

void HintPopup::UseHint(int hint) {
    if (OnHintClicked) OnHintClicked(hint);
    Hide();
}

void HintPopup::Hide() { gameObject()->SetActive(false); }

void HintPopup::OnDisable() {
    if (hintButton) hintButton->onClick.Clear();
    HideShortOfCoins(); // a popup opened again starts without it
}

} // namespace pictavo
