// The daily bonus panel's Double button in every shipped language: its label, as drawn, stays clear
// of the video icon beside it and inside the button.
#include "engine/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/DailyRewardPanel.h"
#include "game/services/DailyRewardManager.h"
#include "game/support/GameDataFixture.h"

#include <algorithm>
#include <filesystem>

namespace pictavo {
namespace {

// Takes the languages from the JSON file names in the assets folder, so a newly shipped language
// is tested without a change here. Sorting gives a fixed order, which directory iteration does not
// promise.
std::vector<std::string> ShippedLanguages() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Strict comparisons, so rectangles that only touch do not overlap: spans 0..10 and 10..20 give 10
// < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Shared edges count as inside, so a label exactly as wide as its button passes.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

class DoubleLabel : public testing::GameDataFixture {};

TEST_F(DoubleLabel, TheDrawnLabelStaysClearOfTheVideoIconInEveryShippedLanguage) {
    const std::vector<std::string> languages = ShippedLanguages();
    // Guards against a wrong or nearly empty folder, with which the loops below would check little
    // or nothing and still pass.
    ASSERT_GE(languages.size(), 6u);
    config.Languages = languages;
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        auto shipped = Files::ReadAll(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets/" + language + ".json");
        ASSERT_TRUE(shipped);
        InstallText(language, *shipped);
    }
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        // Every language gets a fresh world, and its name is stored before Boot so that the game
        // starts in it.
        Engine::Get().Reset();
        PlayerPrefs::SetString(DataManager::LanguageKey, language);
        DataManager* data = Boot();
        DailyRewardManager* manager = BuildDailyReward();
        // Opens the panel directly for day 1, so no bonus has to be due.
        manager->showDailyReward(1);
        backend.Seconds(1.0f); // past any opening animation
        backend.Draw();

        Button* button = manager->double_DailyRewrard_button;
        const std::string label = button->gameObject()->Find("Text")->GetComponent<Text>()->text;
        EXPECT_EQ(label, data->GetLocalizedValue(ElementType::double_button));
        const Rect buttonRect = button->transform().VisualRect();
        std::vector<Rect> texts;
        std::optional<Rect> icon;
        const float scale = Engine::Get().CanvasScale();
        // Measures what was really drawn, not the layout boxes. The text must equal the whole
        // label, so a label broken over two lines would match no call and fail the count below.
        for (const auto& call : backend.renderer.calls) {
            if (call.kind == HeadlessRenderer::DrawCall::Text && call.what == label) texts.push_back(call.rect);
            if (call.kind == HeadlessRenderer::DrawCall::Texture && call.what.find("video.png") != std::string::npos)
                icon = call.rect;
        }
        ASSERT_EQ(texts.size(), 1u) << "the label is drawn on one line";
        ASSERT_TRUE(icon);
        EXPECT_FALSE(Overlap(texts[0], *icon)) << "label " << texts[0].x << ".." << texts[0].x + texts[0].width
                                               << " icon " << icon->x << ".." << icon->x + icon->width;
        // The button in pixels (y down), as the draw calls are.
        const Vector2 size = Engine::Get().CanvasSize();
        // Canvas y grows upwards and draw calls grow downwards, so the top edge is the canvas
        // height minus the button's y and height. With a canvas 800 high, y 100, height 60 and
        // scale 2, the button spans (800 - 100 - 60) * 2 = 1280 to 1400 pixels.
        const Rect buttonPx{buttonRect.x * scale, (size.y - buttonRect.y - buttonRect.height) * scale,
                            buttonRect.width * scale, buttonRect.height * scale};
        EXPECT_TRUE(Inside(texts[0], buttonPx)) << "the label stays on its button";
    }
}

} // namespace
} // namespace pictavo
