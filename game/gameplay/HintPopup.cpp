#include "game/gameplay/HintPopup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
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

// A pattern of the language file with its {0}, or the English one when a translation lost it.
std::string WithNumber(ElementType key, const std::string& english, int64_t value) {
    std::string pattern = Localized(key, english);
    if (pattern.find("{0}") == std::string::npos) pattern = english;
    return text::Format(pattern, std::to_string(value));
}

void Dress(Button* button, float top, HintPopup::Look look) {
    if (!button) return;
    button->transform().anchoredPosition.y = -top;
    if (GameObject* body = button->gameObject()->Find("Body"))
        if (auto* fill = body->GetComponent<Image>()) fill->color = look.fill;
    for (const char* part : {"Text", "Icon"}) {
        GameObject* child = button->gameObject()->Find(part);
        if (!child) continue;
        if (auto* words = child->GetComponent<Text>()) words->color = look.words;
        if (auto* icon = child->GetComponent<Image>()) icon->color = look.words;
    }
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
    if (hintText) hintText->text = Title(hint);
    if (doesText) doesText->text = Localized(kHints[size_t(hint)].doesKey, kHints[size_t(hint)].does);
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
    shownCoins_ = -1;
    const DataManager* data = DataManager::Instance();
    ShowForBalance(data ? data->coins : 0);
}

void HintPopup::ShowForBalance(int64_t coins) {
    shownCoins_ = coins;
    const int64_t missing = int64_t(PriceOf(index)) - coins;
    short_ = missing > 0;
    if (shortMessage) {
        shortMessage->gameObject()->SetActive(short_);
        if (short_) shortMessage->text = WithNumber(ElementType::coins_missing, "You need {0} more coins", missing);
    }
    if (videoText)
        videoText->text = short_ ? Localized(ElementType::watch_video_free, "Watch a video: free")
                                 : Localized(ElementType::watch_ad_button, "Watch video");
    Dress(hintButton, short_ ? otherTop : mainTop, short_ ? plainLook : mainLook);
    Dress(watchAd, short_ ? mainTop : otherTop, short_ ? mainLook : videoLook);
    if (auto* keys = gameObject()->GetComponent<FocusScope>()) keys->primary.Reset(short_ ? watchAd : hintButton);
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
    // The way out is the video: it is nudged, and the line says how many coins are missing.
    if (watchAd) board::ShakeX(watchAd->gameObject(), 0.1f, 0.5f);
    board::Vibrate(HapticKind::Error, 1);
    if (data) ShowForBalance(data->coins);
}

// Coins may land while the popup is up (a flight from a video, a reward): the layout follows, once
// no finger holds one of its buttons (they would trade places under it).
void HintPopup::Update() {
    const DataManager* data = DataManager::Instance();
    if (!data || data->coins == shownCoins_) return;
    for (const Button* b : {hintButton, watchAd})
        if (b && b->IsPressed()) return;
    ShowForBalance(data->coins);
}

void HintPopup::UseHint(int hint) {
    if (OnHintClicked) OnHintClicked(hint);
    Hide();
}

void HintPopup::Hide() { gameObject()->SetActive(false); }

void HintPopup::OnDisable() {
    if (hintButton) hintButton->onClick.Clear();
}

} // namespace pictavo
