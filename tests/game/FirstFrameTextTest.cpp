// The first frame drawn of a screen is complete: its labels from the language file are filled in
// and drawn, at the first launch (the privacy gate) and after a scene change.
#include "support/MenuFixture.h"

#include "engine/Prefs.h"
#include "game/data/LocalizedText.h"

#include <algorithm>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class FirstFrameTextTest : public MenuFixture {
protected:
    // The labels of the screen that come from the language file, and whether each was drawn.
    void ExpectEveryLocalizedLabelDrawn() {
        backend.Draw();
        std::vector<std::string> drawn;
        for (const auto& call : backend.renderer.calls)
            if (call.kind == HeadlessRenderer::DrawCall::Text) drawn.push_back(call.what);
        int labels = 0;
        Engine::Get().ForEachActive([&](GameObject* o) {
            if (!o->GetComponent<LocalizedText>() || !o->activeInHierarchy()) return;
            const Text* text = o->GetComponent<Text>();
            if (!text) return;
            ++labels;
            EXPECT_FALSE(text->text.empty()) << o->Path() << " has no text in the first frame";
            if (text->text.empty()) return;
            const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const std::string& d) {
                return text->text.find(d) != std::string::npos || d.find(text->text) != std::string::npos;
            });
            EXPECT_TRUE(found) << o->Path() << " (\"" << text->text << "\") was not drawn in the first frame";
        });
        EXPECT_GT(labels, 0);
    }
};
} // namespace

TEST_F(FirstFrameTextTest, ThePrivacyGateHasItsTextsInTheFirstFrame) {
    PlayerPrefs::DeleteAll();
    Boot("PrivacyPolicy");
    ASSERT_TRUE(MustFind("PrivacyPolicy")->activeSelf());
    ExpectEveryLocalizedLabelDrawn();
}

TEST_F(FirstFrameTextTest, TheMenuHasItsTextsInTheFrameThatShowsItFirst) {
    PlayerPrefs::DeleteAll();
    Boot("PrivacyPolicy");
    ButtonOf("AcceptButton")->Click();
    backend.Frame(); // ends with the menu loaded: the frame drawn now is the menu's first
    ASSERT_EQ(Engine::ActiveSceneName(), "StartMenu");
    ExpectEveryLocalizedLabelDrawn();
}
