#pragma once
// The privacy gate of "PrivacyPolicy": on the first start (flag 1 or absent) it shows its panel until
// the player accepts; once accepted (flag 0, or any other value) it goes straight to the main menu.
#include "engine/Component.h"

#include <string>

namespace pictavo {

class Button;
class GameObject;

class PrivacyPolicyManager : public Component {
public:
    static constexpr const char* PRIVACYPPSKEY = "PRIVACYPPSKEY";

    GameObject* PrivacyPolicy = nullptr; // the panel, inactive until the gate shows it
    Button* acceptPrivacy = nullptr;
    Button* viewPrivacyPolicy = nullptr;
    std::string PrivacyURL; // a web address or a page of the game's own (engine/Links.h)

    void Start() override;

private:
    void Accept();
    void View();
};

} // namespace pictavo
