#include "game/menus/SettingController.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/TextSize.h"
#include "game/menus/MusicManager.h"

#include <cmath>
#include <functional>

namespace pictavo {
namespace {
void OnClick(GameObject* object, std::function<void()> handler) {
    if (!object) return;
    if (auto* button = object->GetComponent<Button>()) button->onClick.Add(std::move(handler));
}
} // namespace

void SettingController::LocalizeWords() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->isLocalizedTextReady) return;
    auto word = [data](ElementType key, std::string& out) {
        if (std::string value = data->GetLocalizedValue(key); value != "???") out = std::move(value);
    };
    word(ElementType::off_label, OnOffString[0]);
    word(ElementType::on_label, OnOffString[1]);
    word(ElementType::sound_label, soundText);
    word(ElementType::vibrate_label, vibrateText);
    word(ElementType::taptic_label, tapticText);
    word(ElementType::text_size_label, textSizeText);
    word(ElementType::reduced_motion_label, motionText);
}

void SettingController::Start() {
    VibrationService* vibration = Engine::Get().services().vibration;
    if (vibrate_btn && (!vibration || !vibration->SupportsPredefinedEffects())) vibrate_btn->SetActive(false);
    if (taptic_btn) taptic_btn->SetActive(false);
    OnClick(sound_btn, [this] { SoundBtnListener(); });
    OnClick(vibrate_btn, [this] { VibrateBtnListener(); });
    OnClick(privacy_btn, [this] { ShowPrivacyPolicy(); });
    OnClick(taptic_btn, [this] { TapticBtnListener(); });
    OnClick(textSize_btn, [this] { TextSizeBtnListener(); });
    OnClick(motion_btn, [this] { MotionBtnListener(); });
}

void SettingController::UpdateUI() {
    if (!localized_) {
        localized_ = true;
        LocalizeWords();
    }
    DataManager* data = DataManager::Instance();
    MusicManager* music = MusicManager::instance();
    const int s = music ? music->IsSoundEnabled() : 1;
    const int v = data ? data->IsVibrate() : 1;
    const int t = data ? data->IsTaptic() : 1;
    ShowSwitch(sound_btn, soundText, s, sound_sprites);
    ShowSwitch(vibrate_btn, vibrateText, v, vibrate_sprites);
    ShowSwitch(taptic_btn, tapticText, t, vibrate_sprites);
    if (textSize_btn)
        if (auto* label = textSize_btn->GetComponentInChildren<Text>(true))
            label->text = textSizeText + " " + TextSize::Shown(int(std::lround(Text::Scale() * 100)));
    ShowSwitch(motion_btn, motionText, data ? data->IsReducedMotion() : 0, motion_sprites);
}

void SettingController::ShowSwitch(GameObject* button, const std::string& name, int state,
                                   const std::array<TexturePtr, 2>& icons) {
    if (!button) return;
    const size_t i = state == 1 ? 1 : 0; // a stored value other than 0 or 1 shows as off
    if (auto* label = button->GetComponentInChildren<Text>(true)) label->text = name + " " + OnOffString[i];
    if (GameObject* icon = button->GetChild(1))
        if (auto* image = icon->GetComponent<Image>()) image->sprite = icons[i];
}

void SettingController::SoundBtnListener() {
    if (MusicManager* music = MusicManager::instance()) {
        if (music->IsSoundEnabled() == 1) {
            music->SetSound(false);
            music->SetMusic(false);
        } else {
            music->SetMusic(true);
            music->SetSound(true);
        }
    }
    UpdateUI();
}

void SettingController::VibrateBtnListener() {
    if (DataManager* data = DataManager::Instance()) data->SetVibrate();
    UpdateUI();
}

void SettingController::TapticBtnListener() {
    if (DataManager* data = DataManager::Instance()) data->SetTaptic();
    UpdateUI();
}

void SettingController::TextSizeBtnListener() {
    TextSize::Cycle();
    UpdateUI();
}

void SettingController::MotionBtnListener() {
    if (DataManager* data = DataManager::Instance()) data->SetReducedMotion();
    UpdateUI();
}

void SettingController::ShowPrivacyPolicy() {
    if (DataManager* data = DataManager::Instance()) data->SetPrivacy(true);
    if (MusicManager* music = MusicManager::instance(); music && music->musicPlayer) music->musicPlayer->SetMute(true);
    Engine::LoadScene("PrivacyPolicy");
}

} // namespace pictavo
