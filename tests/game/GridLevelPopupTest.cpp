// The level grid: cell states (and numbers) from the saved progress, the taps, the share panel it opens, its coin
// label, and the faults it copes with (unknown category, missing or hostile pictures).
#include "support/MenuFixture.h"
#include "support/UiHelpers.h"

#include "engine/Files.h"
#include "engine/Prefs.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/data/DataManager.h"
#include "game/menus/GridLevelPopup.h"
#include "game/services/SharePanel.h"

#include <nlohmann/json.hpp>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
// The tests drive the real level grid and read the result back from its scene objects. A test
// first writes a save and, where it needs one, a small catalogue, then calls OpenGrid, which boots
// the menu, picks the category and loads the grid's scene. The order matters, because the cells
// are built from the progress and catalogue found at that moment. Loops that build several grids
// reset the engine before the next round's set-up. After that the checks go by child position in a
// cell, by the log, and by the sounds and vibrations the backend recorded.
class GridLevelPopupTest : public MenuFixture {
protected:
    // The base set-up runs first, so the preference and the catalogue path set here are the ones
    // in force when a test begins.
    void SetUp() override {
        MenuFixture::SetUp();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
        // A catalogue of our own, as the game once shipped it (the pictograph "polar bear" at 9, the
        // pre-filled "butterfly" at 15), so the shipped puzzles can change without these tests.
        Files::SetStreamingAssetsPath(std::string(PICTAVO_TEST_DIR) + "/fixtures/catalogue");
    }
    // The number of puzzles of `category` in the English catalogue played.
    static size_t PuzzleCount(const std::string& category) {
        // Reads the fixture's file by its own path, so the count is right only in tests that keep
        // that catalogue; after UseCatalogue it would describe puzzles that are not on the grid.
        // An unreadable file or an unknown category gives 0.
        const auto text = Files::ReadAll(std::string(PICTAVO_TEST_DIR) + "/fixtures/catalogue/english.json");
        if (!text) return 0;
        const nlohmann::json file = nlohmann::json::parse(*text);
        for (const auto& task : file["tasksData"])
            if (task["name"] == category) return task["Levels"].size();
        return 0;
    }
    // The grid of `category` as the menu opens it.
    std::vector<GameObject*> OpenGrid(const std::string& category) {
        // The start menu is booted first so that DataManager exists to take the category; the
        // scene loaded next builds its grid from currentDir. The returned pointers belong to that
        // grid and must not be used once it is hidden or the engine is reset. If the popup
        // component is missing the list is empty, so a size check fails instead of a null being
        // followed.
        Boot("StartMenu");
        DataManager::Instance()->currentDir = category;
        Engine::LoadSceneNow("PuzzlesScene");
        Step();
        GridLevelPopup* grid = MustFind("GridLevel")->GetComponent<GridLevelPopup>();
        return grid ? grid->cells() : std::vector<GameObject*>{};
    }
    enum class State { Solved, Current, Locked };
    // Tells the state from which children are active: 0 is the picture, 1 the check mark, 3 the
    // lock (2 is the pictograph line, not looked at here). Picture with check is Solved, picture
    // alone is Current, lock alone is Locked. Another mix, such as picture and lock together,
    // fails the test with the cell's path and is still returned as Locked.
    static State StateOf(GameObject* cell) {
        const bool picture = cell->GetChild(0)->activeSelf(), check = cell->GetChild(1)->activeSelf(),
                   lock = cell->GetChild(3)->activeSelf();
        if (picture && check && !lock) return State::Solved;
        if (picture && !check && !lock) return State::Current;
        EXPECT_TRUE(!picture && !check && lock) << cell->Path();
        return State::Locked;
    }
};
} // namespace

TEST_F(GridLevelPopupTest, CellStatesFollowTheSavedCurrentLevel) {
    UseCatalogue({{"animals", 1, 10}});
    const Color violet = Color::FromBytes(0x79, 0x41, 0xD9);
    // With ten puzzles, 1 is a new player, 4 is midway and 11 is one past the end, where no cell
    // is current and all ten are solved.
    for (int currentLevel : {1, 4, 11}) {
        SCOPED_TRACE(currentLevel);
        Engine::Get().Reset();
        WriteSave(100, {{"animals", currentLevel}});
        auto cells = OpenGrid("animals");
        ASSERT_EQ(cells.size(), 10u);
        for (int a = 0; a < 10; ++a) {
            SCOPED_TRACE(a + 1);
            // The index counts from 0 and the saved level from 1. For level 4, indices 0 to 2 are
            // solved, index 3 is current and 4 to 9 are locked.
            const State expected = a < currentLevel - 1 ? State::Solved : a == currentLevel - 1 ? State::Current : State::Locked;
            EXPECT_EQ(StateOf(cells[size_t(a)]), expected);
            const Image* background = cells[size_t(a)]->GetComponent<Image>();
            const Image* picture = cells[size_t(a)]->GetChild(0)->GetComponent<Image>();
            // Comparing the two booleans checks both directions: a locked cell must be violet, and
            // a solved or current one must not be.
            EXPECT_EQ(background->color == violet, expected == State::Locked);
            // Every cell, solved, current or locked, says which puzzle it is.
            GameObject* number = cells[size_t(a)]->Find("Number");
            ASSERT_NE(number, nullptr);
            EXPECT_TRUE(number->activeInHierarchy());
            EXPECT_EQ(number->GetComponentInChildren<Text>()->text, std::to_string(a + 1));
            // Locked cells hide their picture, so nothing is asked of its sprite.
            if (expected != State::Locked) {
                ASSERT_NE(picture->sprite, nullptr);
                EXPECT_NE(picture->sprite->path.find("animals/small/" + std::to_string(a + 1) + ".png"), std::string::npos);
            }
        }
    }
}

TEST_F(GridLevelPopupTest, APuzzleLeftOutForWantOfAnAnswerTakesNoPictureWithIt) {
    UseCatalogue({{"animals", 1, 4}});
    const std::string file = Files::Combine(streamingDir, "english.json");
    nlohmann::json language = nlohmann::json::parse(*Files::ReadAll(file));
    // Blanks the answer of the second puzzle in the generated catalogue, so four puzzles should
    // give three cells.
    language["tasksData"][0]["Levels"][1]["rightAnswer"] = "";
    ASSERT_TRUE(Files::WriteAtomic(file, language.dump()));
    WriteSave(100, {{"animals", 4}});
    auto cells = OpenGrid("animals");
    ASSERT_EQ(cells.size(), 3u);
    for (size_t a = 0; a < 3; ++a) {
        const Image* picture = cells[a]->GetChild(0)->GetComponent<Image>();
        ASSERT_NE(picture->sprite, nullptr);
        // Pictures must follow the puzzle's own number, not the cell's position: cells 0, 1 and 2
        // show 1.png, 3.png and 4.png. Choosing by position would put the picture of the dropped
        // puzzle 2 on the second cell.
        EXPECT_NE(picture->sprite->path.find("animals/small/" + std::to_string(a == 0 ? 1 : a + 2) + ".png"), std::string::npos);
    }
}

TEST_F(GridLevelPopupTest, TheCurrentCellGlowsFromBehindAndAFinishedCategoryHasNoGlow) {
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        // One past the last puzzle means finished; otherwise level 4 is current, which is why
        // cells[3] is measured below.
        const int currentLevel = finished ? int(PuzzleCount("animals")) + 1 : 4;
        Engine::Get().Reset();
        WriteSave(100, {{"animals", currentLevel}});
        auto cells = OpenGrid("animals");
        GameObject* container = MustFind("GridLevel/ScrollView/Container");
        GameObject* glow = container->Find("Glow");
        if (finished) {
            EXPECT_EQ(glow, nullptr);
            continue;
        }
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->SiblingIndex(), 0) << "drawn before every cell";
        // Rectangles are compared only after a layout pass has placed the cells and the glow.
        Engine::Get().Layout();
        const Rect cell = cells[3]->transform().rect(), halo = glow->transform().rect();
        EXPECT_EQ(halo.center(), cell.center());
        // The margin shows on both sides, hence twice; with equal centres the glow sticks out
        // evenly to the left and right.
        EXPECT_EQ(halo.width, cell.width + 2 * GridLevelPopup::kGlowMargin);
    }
}

TEST_F(GridLevelPopupTest, TheGridIsTwoColumnsOfTheFixedCellSizeAndShowsThePlainBalance) {
    WriteSave(12000, {});
    auto cells = OpenGrid("animals");
    // The checks below index cells[2], so the category needs at least three puzzles.
    ASSERT_GT(PuzzleCount("animals"), 2u);
    ASSERT_EQ(cells.size(), PuzzleCount("animals"));
    auto* grid = MustFind("GridLevel/ScrollView/Container")->GetComponent<GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellSize, (Vector2{279, 190}));
    Engine::Get().Layout();
    EXPECT_EQ(cells[0]->transform().Size(), (Vector2{279, 190}));
    EXPECT_EQ(cells[0]->transform().rect().y, cells[1]->transform().rect().y) << "two per row";
    // The canvas's y axis points up, so a smaller y is lower: the third cell starts the second
    // row.
    EXPECT_LT(cells[2]->transform().rect().y, cells[0]->transform().rect().y);
    EXPECT_EQ(TextOf("GridLevel/TopBar/CoinPill/Coins")->text, "12000");
    EXPECT_EQ(TextOf("GridLevel/TopBar/Title")->text, "ANIMALS");
}

// Centred in the room between the back button and the coins rather than on the screen: centred on
// the screen, a long name (Turkish, 150 %) came within a few units of the coin pill.
TEST_F(GridLevelPopupTest, TheTitleIsCentredBetweenTheBackButtonAndTheCoinsClearOfBoth) {
    WriteSave(12000, {});
    OpenGrid("animals");
    Engine::Get().Layout();
    const Rect title = MustFind("GridLevel/TopBar/Title")->transform().rect();
    const Rect back = MustFind("GridLevel/TopBar/BackButton")->transform().rect();
    const Rect pill = MustFind("GridLevel/TopBar/CoinPill")->transform().rect();
    // The middle of the free room is halfway between the back button's right edge and the coin
    // pill's left edge. If these were at 80 and 440, the title's centre would have to be at 260.
    EXPECT_NEAR(title.center().x, (back.x + back.width + pill.x) / 2, 0.5f);
    EXPECT_GE(title.x - (back.x + back.width), 16);
    EXPECT_GE(pill.x - (title.x + title.width), 16);
    EXPECT_GE(title.width, 180) << "room for a category name";
}

TEST_F(GridLevelPopupTest, ALockedCellShakesAndPlaysWrongAndVibratesOnlyWithVibrationOn) {
    for (int vibrate : {1, 0}) {
        SCOPED_TRACE(vibrate);
        Engine::Get().Reset();
        // The recorded effects are held by the backend, so they are cleared here to let the second
        // round count its own vibrations alone.
        backend.vibration.effects.clear();
        PlayerPrefs::SetInt("VIBRATEPPSKEY", vibrate);
        // No progress is written, so the first level is the current one and cells[5], puzzle 6, is
        // locked.
        auto cells = OpenGrid("animals");
        // Cleared after the grid has opened, so that sounds from opening it don't join the one
        // expected from the tap.
        backend.audio.played.clear();
        const Vector3 before = cells[5]->transform().position();
        Click(cells[5]);
        // Keeps the largest sideways offset seen over 15 frames, since a single sample could fall
        // where the shake crosses the middle. The height must not change at all.
        float widest = 0;
        for (int frame = 0; frame < 15; ++frame) {
            backend.Frame();
            widest = std::max(widest, std::abs(cells[5]->transform().position().x - before.x));
            EXPECT_EQ(cells[5]->transform().position().y, before.y);
        }
        EXPECT_GT(widest, 0.01f) << "the cell visibly shakes, the grid does not hold it";
        // The small tolerance absorbs float rounding in world positions; the shake itself may not
        // go past kShakeX.
        EXPECT_LE(widest, GridLevelPopup::kShakeX + 1e-4f);
        // Gives the shake time to end, after which the cell must be back where it began, or
        // repeated taps would make it drift.
        backend.Seconds(0.3f);
        EXPECT_NEAR(cells[5]->transform().position().x, before.x, 1e-4f);
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"wrong"}));
        EXPECT_EQ(Vibrations(), vibrate ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    }
}

TEST_F(GridLevelPopupTest, ASolvedCellOpensTheSharePanelWithThatPuzzle) {
    // Level 21 leaves puzzles 9 and 15, at indices 8 and 14, solved and so able to open the share
    // panel.
    WriteSave(100, {{"animals", 21}});
    auto cells = OpenGrid("animals");
    GameObject* panel = MustFind("SharePanel");
    EXPECT_FALSE(panel->activeSelf());
    backend.audio.played.clear();
    Click(cells[8]); // puzzle 9: a pictograph puzzle
    EXPECT_TRUE(panel->activeSelf());
    auto* share = panel->GetComponent<SharePanel>();
    const auto& puzzle = (*DataManager::Instance()->GetTasksInfo("animals"))[8];
    // The panel keeps the answer as the catalogue writes it in wordString, while wordText holds
    // the form shown to the player, with capitals.
    EXPECT_EQ(share->wordString, puzzle.rightAnswer);
    EXPECT_EQ(share->imageText->text, puzzle.imageText.value_or(""));
    EXPECT_EQ(share->wordText->text, "Polar Bear");
    ASSERT_NE(share->TaskImage->sprite, nullptr);
    EXPECT_FALSE(share->imageText->gameObject()->activeSelf()) << "the picture shows the pictograph already";
    EXPECT_NE(share->TaskImage->sprite->path.find("animals/9.png"), std::string::npos) << "the full picture, not the cell's";
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"blup"}));
    EXPECT_EQ(TextOf("SharePanel/Card/Message")->text, "Your Friends will see blanks instead of Correct Answer");

    // Back hides it; another solved cell sets it up with that puzzle.
    Click("SharePanel/Card/Buttons/BackButton");
    EXPECT_FALSE(panel->activeSelf());
    // The same panel is used again, so the word, the range and the hidden line must now all be
    // those of the new puzzle, with nothing left from the first.
    Click(cells[14]); // butterfly, with a pre-filled range
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(share->wordText->text, "Butterfly");
    EXPECT_EQ(share->openRange, (std::vector<int>{0, 3}));
    EXPECT_FALSE(share->imageText->gameObject()->activeSelf());
    EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
}

TEST_F(GridLevelPopupTest, PictographPuzzlesShowTheirLineOverThePicture) {
    WriteSave(100, {{"animals", 10}});
    auto cells = OpenGrid("animals");
    const auto& puzzles = *DataManager::Instance()->GetTasksInfo("animals");
    for (size_t a = 0; a < cells.size(); ++a) {
        SCOPED_TRACE(a + 1);
        // At level 10 the cells at indices 0 to 9 are solved or current and may show their line.
        // Later cells are locked and must keep it hidden even if their puzzle has one.
        const bool shown = a <= 9 && puzzles[a].imageText.has_value();
        EXPECT_EQ(cells[a]->GetChild(2)->activeSelf(), shown);
        if (shown) {
            EXPECT_EQ(cells[a]->GetChild(2)->GetComponentInChildren<Text>(true)->text, *puzzles[a].imageText);
        }
    }
    // Without this the loop would also pass on a catalogue that has no pictograph puzzles among
    // the open cells.
    EXPECT_TRUE(cells[3]->GetChild(2)->activeSelf()) << "puzzle 4 is a pictograph puzzle";
}

// The share panel shows a pictograph puzzle's line only where its picture is missing.
TEST_F(GridLevelPopupTest, ThePictographLineStandsInForAMissingPictureOnTheSharePanel) {
    WriteSave(100, {{"animals", 21}});
    auto cells = OpenGrid("animals");
    // The pictures are taken away after the grid is built, so it is the panel's own loading of the
    // full picture that finds nothing.
    Files::SetResourcesPath(MakeTempDir("grid-no-pictures"));
    Click(cells[8]); // puzzle 9, the pictograph puzzle, whose picture is gone now
    auto* share = MustFind("SharePanel")->GetComponent<SharePanel>();
    const auto& puzzle = (*DataManager::Instance()->GetTasksInfo("animals"))[8];
    // The line is dereferenced below, so its presence is asserted first.
    ASSERT_TRUE(puzzle.imageText.has_value());
    EXPECT_EQ(share->TaskImage->sprite, nullptr);
    EXPECT_TRUE(share->imageText->gameObject()->activeSelf());
    EXPECT_EQ(share->imageText->text, *puzzle.imageText);
}

TEST_F(GridLevelPopupTest, ASavedLevelOutOfRangeShowsTheNearestGridItCanMean) {
    UseCatalogue({{"animals", 1, 10}});
    struct Case {
        const char* what;
        // Kept as text because 99999999999 does not fit an int. The two ends of the 32-bit range
        // are here because adding or subtracting one there would overflow.
        std::string level; // as written in the file
        int current;       // the current cell (1-based); 0 when every cell is solved
    };
    const Case cases[] = {
        {"a level of 0", "0", 1},
        {"the most negative level", "-2147483648", 1},
        {"the largest level", "2147483647", 0},
        {"a level beyond 32 bits", "99999999999", 0},
        {"a level past the last puzzle", "25", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().Reset();
        // The save is written as raw JSON, so the number reaches the loader exactly as the case
        // spells it.
        ASSERT_TRUE(Files::WriteAtomic(SavePath(), "{\"coinsCount\": 100, \"levelsInfo\": [{\"directoryName\": "
                                                   "\"animals\", \"currentLevel\": " + c.level + "}]}"));
        auto cells = OpenGrid("animals");
        ASSERT_EQ(cells.size(), 10u);
        for (int a = 0; a < 10; ++a) {
            SCOPED_TRACE(a + 1);
            const int number = a + 1;
            // For the level "0" the case expects current 1: cell 1 is current and 2 to 10 are
            // locked. For "25" it expects current 0, which makes all ten solved.
            const State expected = c.current == 0 || number < c.current ? State::Solved
                                   : number == c.current              ? State::Current
                                                                      : State::Locked;
            EXPECT_EQ(StateOf(cells[size_t(a)]), expected);
        }
    }
}

TEST_F(GridLevelPopupTest, AnUnknownCategoryLeavesAGridWithNoCellsAndAWorkingBackButton) {
    auto cells = OpenGrid("nosuchcategory");
    EXPECT_TRUE(cells.empty());
    // OpenGrid also returns an empty list when the popup is missing; the log line shows that the
    // grid did run and looked for the category.
    EXPECT_TRUE(Log::Contains("Category 'nosuchcategory' is not in the catalogue"));
    Click("GridLevel/TopBar/BackButton");
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
}

TEST_F(GridLevelPopupTest, AMissingOrHostilePictureShowsAPlaceholderAndTheCellStillWorks) {
    UseCatalogue({{"nopictures", 1, 3}, {"../../../tmp", 2, 2}});
    // Level 2 makes the first cell solved and the second current, so both try to load a picture
    // and both log that it is missing.
    WriteSave(100, {{"nopictures", 2}});
    auto cells = OpenGrid("nopictures");
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(Log::Contains("No sprite (1) founded in nopictures"));
    EXPECT_TRUE(Log::Contains("No sprite (2) founded in nopictures"));
    EXPECT_EQ(cells[0]->GetChild(0)->GetComponent<Image>()->sprite, nullptr);
    EXPECT_TRUE(cells[0]->GetChild(0)->Find("Placeholder")->activeSelf());
    Click(cells[0]);
    EXPECT_TRUE(MustFind("SharePanel")->activeSelf()) << "a solved cell without picture still shares";

    Engine::Get().Reset();
    // The category name climbs out of the pictures folder. It must end like a missing picture: two
    // cells, no sprite and the same log line.
    cells = OpenGrid("../../../tmp");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->GetChild(0)->GetComponent<Image>()->sprite, nullptr);
    EXPECT_TRUE(Log::Contains("No sprite (1) founded in ../../../tmp"));
}

// A cell shows the category's thumbnail of its picture where the content has one, the picture itself
// where not, and a solved cell shares the full picture either way.
TEST_F(GridLevelPopupTest, CellsShowThumbnailsWhereThereAreAndShareTheFullPicture) {
    const std::string resources = MakeTempDir("grid-thumbnails");
    const std::string picture = std::string(PICTAVO_ASSETS_DIR) + "/Resources/animals/1.png";
    ASSERT_TRUE(Files::MakeDirectories(resources + "/pets/small"));
    // Puzzle 1 gets a full picture and a thumbnail, puzzle 2 a full picture alone, which covers
    // both ways a cell finds its image.
    for (const char* copy : {"/pets/1.png", "/pets/2.png", "/pets/small/1.png"})
        ASSERT_TRUE(Files::WriteAtomic(resources + copy, *Files::ReadAll(picture)));
    Files::SetResourcesPath(resources);
    UseCatalogue({{"pets", 1, 2}});
    // Level 3 of two puzzles is a finished category, so both cells show their picture and the
    // first one opens the share panel.
    WriteSave(100, {{"pets", 3}});
    // The log is emptied just before the grid opens, so a warning that mentions "small" can come
    // only from what follows.
    Log::ClearTail();
    auto cells = OpenGrid("pets");
    ASSERT_EQ(cells.size(), 2u);
    auto shown = [&](size_t a) { return cells[a]->GetChild(0)->GetComponent<Image>()->sprite; };
    ASSERT_TRUE(shown(0) && shown(1));
    EXPECT_NE(shown(0)->path.find("pets/small/1.png"), std::string::npos) << shown(0)->path;
    EXPECT_NE(shown(1)->path.find("pets/2.png"), std::string::npos) << shown(1)->path;
    EXPECT_FALSE(Log::Contains("small", LogLevel::Warning)) << "a thumbnail left out is not a fault";

    Click(cells[0]);
    const TexturePtr shared = MustFind("SharePanel")->GetComponent<SharePanel>()->TaskImage->sprite;
    ASSERT_NE(shared, nullptr);
    // The thumbnail's path has "small/" between the folder and the file name, so it does not
    // contain "pets/1.png" and cannot pass for the full picture.
    EXPECT_NE(shared->path.find("pets/1.png"), std::string::npos) << shared->path;
}

TEST_F(GridLevelPopupTest, HidingTheGridDestroysItsCellsAndShowingRebuildsThem) {
    WriteSave(100, {{"animals", 2}});
    auto cells = OpenGrid("animals");
    GameObject* gridObject = MustFind("GridLevel");
    gridObject->SetActive(false);
    // The step lets the destruction finish before the children are counted. From here on the
    // pointers in cells are stale, so the checks below ask the popup for its new list.
    Step();
    EXPECT_EQ(MustFind("GridLevel/ScrollView")->childCount(), 0u);
    // The progress moves from level 2 to 5 while the grid is hidden. Cell 4 solved and cell 5
    // current then prove that showing it reads the progress again.
    DataManager::Instance()->SaveGameState(std::make_shared<LevelInfo>("animals", 5));
    gridObject->SetActive(true);
    Step();
    auto* grid = gridObject->GetComponent<GridLevelPopup>();
    ASSERT_EQ(grid->cells().size(), PuzzleCount("animals"));
    EXPECT_EQ(StateOf(grid->cells()[3]), State::Solved);
    EXPECT_EQ(StateOf(grid->cells()[4]), State::Current);
}

TEST_F(GridLevelPopupTest, AGridOfManyPuzzlesScrollsAndItsLowerCellsAnswerTaps) {
    UseCatalogue({{"animals", 1, 120}});
    auto cells = OpenGrid("animals");
    ASSERT_EQ(cells.size(), 120u);
    GameObject* container = MustFind("GridLevel/ScrollView/Container");
    // 120 puzzles in two columns make 60 rows of 190 units, so at least 11400 even before any
    // spacing.
    EXPECT_GE(container->transform().Size().y, 60 * 190.f) << "sixty rows";
    Engine::Get().Layout();
    const Vector2 from = MustFind("GridLevel/ScrollView")->transform().VisualRect().center();
    DragBy(backend, from, {0, 4000}, 60);
    // Leaves time for the scrolling to come to rest, so that the cell picked below is still under
    // the tap.
    backend.Seconds(1.5f);
    Engine::Get().Layout();
    const Rect view = MustFind("GridLevel/ScrollView")->transform().VisualRect();
    GameObject* target = nullptr;
    for (GameObject* cell : cells)
        if (view.Contains(cell->transform().VisualRect().center())) target = cell;
    ASSERT_NE(target, nullptr);
    // The number follows a six-character prefix in the cell's name. Above 30 means past the
    // fifteenth row, which the grid's opening position at level 1 would not show.
    EXPECT_GT(std::stoi(target->name.substr(6)), 30) << "scrolled well down: " << target->name;
    backend.audio.played.clear();
    Tap(target);
    // With no saved progress the cell is locked, so "wrong" proves that the tap reached it after
    // the scroll.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"wrong"}));
}

// The grid opens with the level to play in view: far down a long category, or the last cell of a
// finished one; a new category stays at its top.
TEST_F(GridLevelPopupTest, TheGridOpensWithTheCurrentLevelInView) {
    UseCatalogue({{"animals", 1, 40}});
    struct Case {
        int currentLevel;
        int shown; // the cell that must be in view
        bool atTop;
    };
    // Level 41 of 40 is the finished category: there is no current cell, so the last one, 40, must
    // be in view.
    for (const Case& c : {Case{1, 1, true}, Case{30, 30, false}, Case{41, 40, false}}) {
        SCOPED_TRACE(c.currentLevel);
        Engine::Get().Reset();
        WriteSave(100, {{"animals", c.currentLevel}});
        auto cells = OpenGrid("animals");
        ASSERT_EQ(cells.size(), 40u);
        Engine::Get().Layout();
        const Rect view = MustFind("GridLevel/ScrollView")->transform().VisualRect();
        const Rect cell = cells[size_t(c.shown - 1)]->transform().VisualRect();
        // Both opposite corners must lie in the view, so a cell cut off at an edge fails.
        EXPECT_TRUE(view.Contains(cell.min()) && view.Contains(cell.max())) << "cell " << c.shown << " whole in view";
        // The first cell may be seen in the new category alone; in the other two cases it must
        // have scrolled out.
        EXPECT_EQ(view.Contains(cells[0]->transform().VisualRect().center()), c.atTop);
        // The finished case is left out because its cell 40 is solved, and a solved cell opens the
        // share panel rather than a board.
        if (c.currentLevel <= 40) { // the cell in view takes the tap that opens its board
            Tap(cells[size_t(c.shown - 1)]);
            Step();
            EXPECT_EQ(Engine::ActiveSceneName(), "GameScene");
        }
    }
}
