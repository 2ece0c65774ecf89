// The widget kit's reading of the UI art's borders (assets/ui/slices.json, padding.json): the shipped
// files, and files with one entry wrong.
#include "engine/ui/Widgets.h"

#include "engine/Files.h"
#include "engine/Resources.h"
#include "support/EngineFixture.h"

using namespace pictavo;

namespace {
class WidgetBorders : public pictavo::testing::EngineFixture {};

bool Same(const SliceBorder& a, const SliceBorder& b) {
    return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
}

TEST_F(WidgetBorders, TheShippedSlicesReadAsLeftTopRightBottom) {
    const auto borders =
        ui::ParseBorders(Files::ReadPackageFile(Files::Combine(Resources::AssetsPath(), "ui/slices.json")), "slices.json");
    ASSERT_TRUE(borders.count("panel.png"));
    EXPECT_TRUE(Same(borders.at("panel.png"), SliceBorder{56, 64, 56, 52})); // [56, 52, 56, 64] in the file
    EXPECT_FALSE(Log::Contains("slices.json", LogLevel::Warning));
}

TEST_F(WidgetBorders, AnEntryThatIsNotFourNumbersIsLeftOutAndTheOthersKept) {
    struct Case {
        const char* entry;
    };
    for (const Case c : {Case{R"([56, "52", 56, 64])"}, Case{"[56, 52, 56]"}, Case{"56"}, Case{"[56, 52, null, 64]"}}) {
        SCOPED_TRACE(c.entry);
        Log::ClearTail();
        const std::string text = std::string(R"({"panel.png": )") + c.entry + R"(, "pill.png": [44, 43, 44, 43]})";
        const auto borders = ui::ParseBorders(text, "slices.json");
        EXPECT_FALSE(borders.count("panel.png"));
        ASSERT_TRUE(borders.count("pill.png"));
        EXPECT_TRUE(Same(borders.at("pill.png"), SliceBorder{44, 43, 44, 43}));
        EXPECT_TRUE(Log::Contains("\"panel.png\" is not four numbers", LogLevel::Warning));
    }
}

TEST_F(WidgetBorders, AMissingOrBrokenFileGivesNoBordersAndSaysSo) {
    for (const std::optional<std::string>& text : {std::optional<std::string>{}, std::optional<std::string>{"[1, 2"},
                                                   std::optional<std::string>{"[56, 52, 56, 64]"}}) {
        Log::ClearTail();
        EXPECT_TRUE(ui::ParseBorders(text, "padding.json").empty());
        EXPECT_TRUE(Log::Contains("assets/ui/padding.json is missing or unreadable", LogLevel::Warning));
    }
}
} // namespace
