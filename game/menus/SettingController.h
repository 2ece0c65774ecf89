#pragma once
// The settings screen: one button per switch (sound, vibration, haptics) with an ON/OFF label and
// icon, and a button that sends the player back to the privacy gate. It holds no state of its own:
// the switches live in the preferences through the game data and sound services.
#include "engine/Component.h"
#include "engine/Renderer.h"

#include <array>
#include <string>

namespace pictavo {

class GameObject;

class SettingController : public Component {
public:
    // Each of the first three carries a button, a text label among its children and, as child 1,
    // the image of its ON/OFF icon.
    GameObject* sound_btn = nullptr;
    GameObject* vibrate_btn = nullptr;
    GameObject* taptic_btn = nullptr;
    GameObject* privacy_btn = nullptr;
    // The text size row: a tap steps 100 % → 125 % → 150 % → 100 %; its label names the size in use.
    GameObject* textSize_btn = nullptr;
    GameObject* motion_btn = nullptr; // reduced motion, shown like the switches above
    std::array<TexturePtr, 2> sound_sprites;   // 0 off, 1 on
    std::array<TexturePtr, 2> vibrate_sprites; // the haptic button uses them too
    // The words of the labels ("SOUND ON"); the language file's words replace them when it has them.
    std::array<std::string, 2> OnOffString{"OFF", "ON"};
    std::string soundText = "SOUND", vibrateText = "VIBRATE", tapticText = "TAPTIC", textSizeText = "TEXT SIZE",
                motionText = "REDUCED MOTION";
    std::array<TexturePtr, 2> motion_sprites;

    void Start() override;
    void OnEnable() override { UpdateUI(); }

    void UpdateUI();
    void SoundBtnListener();
    void VibrateBtnListener();
    void TapticBtnListener();
    void TextSizeBtnListener();
    void MotionBtnListener();
    void ShowPrivacyPolicy();

private:
    void LocalizeWords();
    bool localized_ = false;
    void ShowSwitch(GameObject* button, const std::string& name, int state, const std::array<TexturePtr, 2>& icons);
};

} // namespace pictavo
