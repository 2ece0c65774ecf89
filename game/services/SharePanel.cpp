/*
 * Shows a solved puzzle and shares it as a challenge with the answer blanked out. SetUp fills the
 * panel; Share starts a coroutine that swaps in the blanked look, waits for the end of the frame,
 * asks the share service for a screenshot and restores the panel after a delay. The handle
 * sharing_ marks a share under way, and both the routine's end and OnDisable clear it.
 */
#include "game/services/SharePanel.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"
#include "game/services/ShareMessages.h"

#include <optional>

namespace pictavo {

// A listener id of 0 means not attached, so enabling the panel twice does not add a second
// listener.
void SharePanel::OnEnable() {
    // Our own listeners only: the buttons' click sound stays.
    if (shareBtn && !shareListener_) shareListener_ = shareBtn->onClick.Add([this] { Share(); });
    if (backBtn && !backListener_) backListener_ = backBtn->onClick.Add([this] { Hide(); });
    if (messageText && !IsSharing()) messageText->text = HintMessage();
}

void SharePanel::OnDisable() {
    if (shareBtn && shareListener_) shareBtn->onClick.Remove(shareListener_);
    if (backBtn && backListener_) backBtn->onClick.Remove(backListener_);
    // Clearing the ids lets the next OnEnable attach the listeners again.
    shareListener_ = backListener_ = 0;
    // Hiding stops the routine before its restore: the panel must not come back blanked.
    if (IsSharing()) RestoreLook();
    sharing_ = 0;
}

void SharePanel::SetUp(const std::string& str, TexturePtr sp, const std::vector<int>& arr, const std::string& hintText,
                       const std::optional<std::string>& display) {
    wordString = str;
    openRange = arr;
    // Noted before the sprite is moved away, because `sp` is empty after the move and the test for
    // the hint line would come out wrong.
    const bool pictured = sp != nullptr;
    if (TaskImage) TaskImage->sprite = std::move(sp);
    if (wordText) wordText->text = StaticBehaviors::WrittenAnswer(wordString, display);
    if (imageText) {
        // The picture of a pictograph puzzle draws its line already; the line stands in for a
        // missing picture only.
        imageText->gameObject()->SetActive(!hintText.empty() && !pictured);
        imageText->text = hintText;
    }
}

void SharePanel::Share() {
    if (IsSharing()) {
        Log::Info("Share panel: a challenge share is already under way");
        return;
    }
    // The routine runs on this object, so it is started only while the object is active in the
    // scene.
    if (!gameObject()->activeInHierarchy()) {
        Log::Warning("Share panel: Share while the panel is hidden; nothing shared");
        return;
    }
    sharing_ = StartCoroutine(ShareChallenge());
}

void SharePanel::Hide() { gameObject()->SetActive(false); }

std::string SharePanel::HintMessage() {
    return DataManager::LocalizedOr(ElementType::challenge_hint, "Your Friends will see blanks instead of Correct Answer");
}

std::string SharePanel::PromoMessage() {
    return DataManager::LocalizedOr(ElementType::challenge_promo, "Puzzle from Pictavo. Available on AppStore & PlayStore");
}

Routine SharePanel::ShareChallenge() {
    // An empty range is passed as no range at all, which stands for no letters opened.
    const std::string blanks = ShareMessages::ChallengeString(
        wordString, openRange.empty() ? std::nullopt : std::optional<std::vector<int>>(openRange));
    Log::Info(blanks);
    ShowChallengeLook(blanks);
    // The frame's layout has placed the blanked look by now; the capture draws it.
    co_await EndOfFrame{};
    if (auto* share = Engine::Get().services().phone.share)
        share->ShareScreenshot(ShareMessages::kPuzzleScreenshot, ShareMessages::Challenge(), "");
    else Log::Error("Share panel: there is no share service; the challenge was not shared");
    // The blanked look stays up for this delay after the request, and sharing_ stays set, so a
    // second tap in that time is turned down.
    co_await WaitForSeconds{kRestoreDelay};
    RestoreLook();
    sharing_ = 0;
}

void SharePanel::ShowChallengeLook(const std::string& blanks) {
    if (wordText) {
        wordText->text = blanks;
        // The spacing is remembered here for RestoreLook, which must therefore run only after this
        // method; otherwise it would set a spacing that was not taken from the text.
        wordLetterSpacing_ = wordText->letterSpacing;
        wordText->letterSpacing = blanksLetterSpacing;
    }
    if (challengePanel) challengePanel->SetActive(true);
    if (buttonGroup) buttonGroup->SetActive(false);
    if (messageText) messageText->text = PromoMessage();
}

// Runs at the routine's end or from OnDisable when the panel is hidden midway, and undoes each
// change of ShowChallengeLook.
void SharePanel::RestoreLook() {
    if (wordText) {
        wordText->text = wordString; // as stored, without the title case of SetUp
        wordText->letterSpacing = wordLetterSpacing_;
    }
    if (challengePanel) challengePanel->SetActive(false);
    if (buttonGroup) buttonGroup->SetActive(true);
    if (messageText) messageText->text = HintMessage();
}

} // namespace pictavo
