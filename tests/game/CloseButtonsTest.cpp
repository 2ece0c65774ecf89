// Every popup's close button is a touch target a thumb finds: at least 44 pt square on a 375 × 667
// pt phone (the hint popup and the earn-coins panel of the board, the settings and the language
// list of the menu), and a tap on it closes its popup; the language list opened from the settings
// takes their place.
#include "game/support/GameSceneFixture.h"
#include "support/MenuFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/PopIn.h"

using namespace pictavo;

namespace {
constexpr Vector2 kSmallPhone{750, 1334}; // 375 × 667 pt at two pixels a point

float Points(float units) { return units * 375.f / Engine::Get().CanvasSize().x; }

void ExpectTouchTarget(GameObject* close) {
    ASSERT_NE(close, nullptr);
    const Rect r = close->transform().VisualRect();
    EXPECT_GE(Points(std::min(r.width, r.height)), 44 - 0.01f) << close->name;
}

class BoardCloseButtons : public pictavo::testing::GameSceneFixture {};
class MenuCloseButtons : public pictavo::testing::MenuFixture {};
} // namespace

TEST_F(BoardCloseButtons, TheHintPopupsAndTheEarnCoinsPanelsAreTouchTargets) {
    backend.SetScreen(kSmallPhone);
    Open("animals", 1);
    for (GameObject* opener : {screen()->buttons[0]->gameObject(), screen()->earnCoins->gameObject()}) {
        SCOPED_TRACE(opener->name);
        Tap(opener);
        backend.Seconds(PopIn::kDuration + 0.05f);
        GameObject* popup = opener == screen()->earnCoins->gameObject() ? screen()->earnCoinsPanel : screen()->hintsPanel;
        ASSERT_TRUE(popup->activeSelf());
        GameObject* close = popup->FindDeep("Close");
        ExpectTouchTarget(close);
        Tap(close);
        backend.Frame();
        EXPECT_FALSE(popup->activeSelf());
    }
}

TEST_F(MenuCloseButtons, TheSettingsAndTheLanguageListsAreTouchTargets) {
    PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    backend.SetScreen(kSmallPhone);
    Boot("StartMenu");
    Click("Menu/TopBar/SettingsButton");
    backend.Seconds(PopIn::kDuration + 0.05f);
    ExpectTouchTarget(MustFind("Settings/Card/CloseButton"));
    Click("LanguageRow");
    backend.Seconds(PopIn::kDuration + 0.05f);
    GameObject* language = MustFind("LanguagePopup");
    ASSERT_TRUE(language->activeSelf());
    ExpectTouchTarget(language->FindDeep("CloseButton"));
}

// The language list opened from the settings takes their place: no rim of the settings card shows
// around it, and closing it brings the settings back.
TEST_F(MenuCloseButtons, TheLanguageListOpenedFromTheSettingsTakesTheirPlace) {
    PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    Boot("StartMenu");
    Click("Menu/TopBar/SettingsButton");
    backend.Seconds(PopIn::kDuration + 0.05f);
    GameObject* settings = MustFind("Settings");
    Click("LanguageRow");
    backend.Seconds(PopIn::kDuration + 0.05f);
    ASSERT_TRUE(MustFind("LanguagePopup")->activeSelf());
    EXPECT_FALSE(settings->activeSelf()) << "nothing of the settings under the list";
    Click("LanguagePopup/Card/CloseButton");
    backend.Frame();
    EXPECT_FALSE(MustFind("LanguagePopup")->activeSelf());
    EXPECT_TRUE(settings->activeSelf()) << "back where the player was";
    Click("Settings/Card/CloseButton");
    backend.Frame();
    EXPECT_FALSE(settings->activeSelf());

    // Opened from the menu's flag, it closes to the menu.
    Click("Menu/TopBar/LanguageButton");
    backend.Seconds(PopIn::kDuration + 0.05f);
    Click("LanguagePopup/Card/CloseButton");
    backend.Frame();
    EXPECT_FALSE(settings->activeSelf());
}
