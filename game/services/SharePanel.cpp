#include "game/services/SharePanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"

namespace pictavo {

void SharePanel::Awake() {
    if (backBtn) backBtn->onClick.Add([this] { Hide(); });
    if (shareBtn) shareBtn->onClick.Add([this] { Share(); });
}

void SharePanel::SetUp(const std::string& str, TexturePtr sp, const std::vector<int>& arr, const std::string& hint) {
    answer = str;
    sprite = std::move(sp);
    openRange = arr;
    hintText = hint;
    if (image) image->sprite = sprite;
    if (answerText) answerText->text = StaticBehaviors::FirstCharToUpper(answer);
    if (imageText) {
        imageText->gameObject()->SetActive(!hintText.empty());
        imageText->text = hintText;
    }
}

void SharePanel::Share() {
    // The challenge share (screenshot with the answer blanked, message and store link) is built
    // with the sharing screens.
    Log::Info("Share requested for \"" + answer + "\"");
}

void SharePanel::Hide() { gameObject()->SetActive(false); }

} // namespace pictavo
