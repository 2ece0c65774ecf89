// The gameplay screen on phones of every shape: tall, standard and wide screens, with and without
// a notch, and answers of one to four rows. Blocks stay inside the safe area in their order without
// overlapping, the banner's room stays free, and popups fit.
#include "game/support/GameSceneFixture.h"

#include "engine/Files.h"
#include "engine/ui/Button.h"
#include "game/scenes/GameScreenLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace pictavo;

namespace {
// Puts the gameplay screen on simulated displays and checks where its blocks are drawn, in canvas
// units with y growing upwards, so a rectangle's x and y are its lower left corner. Visual gives
// one object's rectangle, Extent widens it over the active descendants, and Inside compares two of
// them. The first test pairs four screens with three puzzles and starts the engine over for each
// pair; the second opens a popup on a screen too small for it at full size.
class ScreenLayout : public pictavo::testing::GameSceneFixture {
protected:
    Rect Visual(GameObject* o) const { return o->transform().VisualRect(); }
    // The half unit of slack absorbs float rounding, and touching edges count as inside: against
    // an outer x of 0, an inner x of -0.4 passes and -0.6 fails.
    static bool Inside(const Rect& inner, const Rect& outer) {
        const float e = 0.5f;
        return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
               inner.y + inner.height <= outer.y + outer.height + e;
    }
    // Everything `object` draws, its children included.
    Rect Extent(GameObject* object) const {
        Rect r = Visual(object);
        for (const auto& child : object->children()) {
            // An inactive child is left out with its whole subtree, since nothing below it is
            // drawn.
            if (!child->activeSelf()) continue;
            const Rect c = Extent(child.get());
            const float x0 = std::min(r.x, c.x), y0 = std::min(r.y, c.y);
            // The far edges are compared first and the new origin subtracted afterwards: x 0 width
            // 10 joined with x 8 width 6 gives max(10, 14) - 0 = 14.
            r = {x0, y0, std::max(r.x + r.width, c.x + c.width) - x0, std::max(r.y + r.height, c.y + c.height) - y0};
        }
        return r;
    }
};

// The first shipped English puzzle of `category` whose answer has `words` words (0 if none).
int FirstShippedLevelWith(const std::string& category, size_t words) {
    const auto text = Files::ReadAll(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets/english.json");
    // An unreadable file ends as 0 like a missing puzzle, which the caller's ASSERT_GT turns into
    // a failure.
    if (!text) return 0;
    const nlohmann::json file = nlohmann::json::parse(*text);
    for (const auto& task : file["tasksData"]) {
        if (task["name"] != category) continue;
        for (const auto& level : task["Levels"]) {
            const std::string answer = level["rightAnswer"];
            // Words are the spaces plus one, so "a big red dog" has three spaces and counts 4.
            // This holds while words are parted by single spaces. What is returned is the puzzle's
            // own number, not its index.
            if (size_t(std::count(answer.begin(), answer.end(), ' ')) + 1 == words) return level["number"];
        }
    }
    return 0;
}

const char* kFourWords = R"({
  "tasksData": [ { "name": "odd", "localizedName": "Odd", "gameType": 0, "orderNumber": 1, "Levels": [
    { "number": 1, "rightAnswer": "a big red dog", "cost": 0 } ] } ],
  "gameItems": [], "randomLetters": ["x","y","z","q","w","v","k","j","u","o","p","s","t","m","n"]
})";
} // namespace

TEST_F(ScreenLayout, BlocksFitEveryScreenShapeInOrderWithRoomForTheBanner) {
    struct Screen { const char* name; Vector2 pixels; Rect safe; };
    // Safe areas are in pixels from the lower left corner. The notch entry keeps 60 free below and
    // 130 above, so it is 2150 high and ends at 2210 of 2340.
    const std::vector<Screen> screens = {
        {"9:16", {1080, 1920}, {}},
        {"9:19.5 notch", {1080, 2340}, {0, 60, 1080, 2340 - 60 - 130}},
        {"3:4", {1536, 2048}, {}},
        {"9:21", {1080, 2520}, {0, 0, 1080, 2400}},
    };
    struct Puzzle { const char* category; int level; size_t rows; };
    // Looked up instead of fixed, so the shipped puzzles can be reordered without breaking the
    // test.
    const int twoWords = FirstShippedLevelWith("food", 2);
    ASSERT_GT(twoWords, 0) << "the shipped food puzzles have no two-word answer";
    const std::vector<Puzzle> puzzles = {{"animals", 1, 1}, {"food", twoWords, 2}, {"odd", 1, 4}};
    for (const auto& screen : screens) {
        for (const auto& puzzle : puzzles) {
            SCOPED_TRACE(std::string(screen.name) + " " + puzzle.category);
            // Starting over drops the scene of the previous pair. The screen and its safe area are
            // then set before Open builds the new one.
            Engine::Get().Reset();
            backend.SetScreen(screen.pixels);
            backend.platform.safeArea = screen.safe;
            if (std::string(puzzle.category) == "odd") {
                UseLanguageFile("english", kFourWords);
            } else {
                // Set again for each shipped puzzle, because the "odd" round of the previous
                // screen played a catalogue of its own.
                Files::SetStreamingAssetsPath(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets");
                PlayIn("english");
            }
            Open(puzzle.category, puzzle.level);
            backend.Frame();
            auto* layout = FindObjectOfType<GameScreenLayout>();
            ASSERT_NE(layout, nullptr);
            EXPECT_EQ(this->screen()->lettersFields->childCount(), puzzle.rows);

            const Vector2 canvas = Engine::Get().CanvasSize();
            const Rect safe = GameScreenLayout::SafeAreaUnits();
            EXPECT_TRUE(Inside(safe, {0, 0, canvas.x, canvas.y}));
            // The top bar and the card are measured by their own rectangles. The other three count
            // their children too, as tiles or slots could stick out of the block that holds them.
            const Rect top = Visual(layout->topBar), card = Visual(layout->card), rows = Extent(layout->lettersFields),
                       board = Extent(layout->lettersBoard), hints = Extent(layout->hintBar);
            for (const Rect& r : {top, card, rows, board, hints}) EXPECT_TRUE(Inside(r, safe));
            // Top to bottom without overlaps, and the banner's 100 units free at the bottom.
            EXPECT_GE(top.y, card.y + card.height - 0.5f);
            EXPECT_GE(card.y, rows.y + rows.height - 0.5f);
            EXPECT_GE(rows.y, board.y + board.height - 0.5f);
            EXPECT_GE(board.y, hints.y + hints.height - 0.5f);
            // Counted from the bottom of the safe area, not of the screen: with safe.y at 30 the
            // hints may start no lower than 129.5.
            EXPECT_GE(hints.y, safe.y + 100 - 0.5f);
            EXPECT_NEAR(card.width, card.height, 0.5f);
            EXPECT_GE(card.width, puzzle.rows <= 2 ? 160 : 120); // the picture stays a picture
            // Taps reach the tiles and slots where they are drawn.
            TapTile(tiles()[0]->letter());
            EXPECT_FALSE(slots()[0]->isEmpty);
        }
    }
}

// A 375 × 667 pt phone (the smallest one still common) and two-row answers: the gaps close up
// before the picture shrinks, so it keeps about 220 pt where it had 187; the tiles and slots keep
// their size, and the blocks keep their order and the banner's room.
TEST_F(ScreenLayout, ASmallPhoneKeepsTheBoardsPictureLargeForTwoRows) {
    struct Case {
        const char* category;
        int level;
    };
    for (const Case& c : {Case{"people", 25}, Case{"home", 24}, Case{"animals", 24}}) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.level));
        Engine::Get().Reset();
        backend.SetScreen({750, 1334});
        Files::SetStreamingAssetsPath(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets");
        PlayIn("english");
        Open(c.category, c.level);
        backend.Frame();
        auto* layout = FindObjectOfType<GameScreenLayout>();
        ASSERT_NE(layout, nullptr);
        ASSERT_EQ(screen()->lettersFields->childCount(), 2u);
        const float pointsPerUnit = 375.f / Engine::Get().CanvasSize().x;
        EXPECT_GE(Visual(layout->card).width * pointsPerUnit, 210) << "points";
        EXPECT_FLOAT_EQ(layout->ContentScale(), 1.f) << "tiles and slots at their full size";
        const Rect rows = Extent(layout->lettersFields), board = Extent(layout->lettersBoard),
                   hints = Extent(layout->hintBar), card = Visual(layout->card);
        EXPECT_GE(card.y, rows.y + rows.height - 0.5f);
        EXPECT_GE(rows.y, board.y + board.height - 0.5f);
        EXPECT_GE(board.y, hints.y + hints.height - 0.5f);
        EXPECT_GE(hints.y, GameScreenLayout::SafeAreaUnits().y + 100 - 0.5f);
    }
}

TEST_F(ScreenLayout, PopupsAreCentredInTheSafeAreaAndScaledToFit) {
    backend.SetScreen({1024, 768}); // 600 × 450 units: the popups must shrink
    Open("animals", 1);
    Tap(screen()->buttons[2]->gameObject());
    // Lets the popup finish opening, so that its resting size is measured.
    backend.Seconds(0.3f);
    GameObject* card = screen()->hintsPanel->Find("Holder");
    ASSERT_NE(card, nullptr);
    const Rect safe = GameScreenLayout::SafeAreaUnits();
    EXPECT_TRUE(Inside(Extent(card), safe));
    EXPECT_GE(Extent(card).y, safe.y + 100 - 0.5f); // clear of the banner
    // Shows that the fit comes from shrinking and not from a card that was small enough anyway.
    EXPECT_LT(card->transform().localScale, 1.f);
}
