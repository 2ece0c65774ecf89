#include "game/menus/PrivacyPolicyManager.h"

#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "game/common/StaticBehaviors.h"

namespace pictavo {

void PrivacyPolicyManager::Start() {
    if (PlayerPrefs::GetInt(PRIVACYPPSKEY, 1) != 1) {
        StaticBehaviors::LoadScene("StartMenu");
        return;
    }
    if (PrivacyPolicy) PrivacyPolicy->SetActive(true);
    if (acceptPrivacy) acceptPrivacy->onClick.Add([this] { Accept(); });
    if (viewPrivacyPolicy) viewPrivacyPolicy->onClick.Add([this] { View(); });
}

void PrivacyPolicyManager::Accept() {
    // The load happens at the end of the frame, so the flag is stored before the menu comes up.
    StaticBehaviors::LoadScene("StartMenu");
    PlayerPrefs::SetInt(PRIVACYPPSKEY, 0);
}

void PrivacyPolicyManager::View() { Links::Open(PrivacyURL, "privacy policy"); }

} // namespace pictavo
