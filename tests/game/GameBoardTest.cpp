// The board as the gameplay scene builds it: answer rows, pre-filled slots, tiles in the played
// language's case, the picture or pictograph line, and answers or ranges a language file gets wrong.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace pictavo;

namespace {
class Board : public pictavo::testing::GameSceneFixture {
protected:
    std::vector<std::string> TileLetters() const {
        std::vector<std::string> letters;
        for (const Letter* t : tiles()) letters.push_back(t->letter());
        return letters;
    }
};

// A language file with answers the game's own content does not have.
const char* kOddAnswers = R"({
  "tasksData": [ { "name": "odd", "localizedName": "Odd", "gameType": 0, "orderNumber": 1, "Levels": [
    { "number": 1, "rightAnswer": "abcdefghijkl", "cost": 0 },
    { "number": 2, "rightAnswer": "abcdefghijklmnopqrstu", "cost": 0 },
    { "number": 3, "rightAnswer": "a big red dog", "cost": 0 },
    { "number": 4, "rightAnswer": "cat", "cost": 0, "openRange": [2, 5] },
    { "number": 5, "rightAnswer": "owl", "cost": 0 },
    { "number": 6, "rightAnswer": "sun", "cost": 0, "openRange": [1, 2147483647] },
    { "number": 7, "rightAnswer": "owl", "cost": 0, "openRange": [2147483647, 2147483647] }
  ] } ],
  "gameItems": [], "randomLetters": ["x","y","z","q","w","v","k","j","u","o","p","s","t","m","n"]
})";
} // namespace

TEST_F(Board, RowsOfTheGamesAnswers) {
    struct Case { std::string category; int level; std::vector<std::string> rows; };
    const std::vector<Case> cases = {
        {"animals", 1, {"___"}},                       // dog
        {"food", 5, {"___", "_____"}},                 // ice cream: no slot for the space
        {"animals", 4, {"___ ___", "_____"}},          // cat and mouse: 3 + 3 + 1 ≤ 8 share a row
        {"fun", 6, {"_____", "____"}},                 // teddy bear
        {"animals", 15, {"BUT______"}},                // butterfly, pre-filled 0..2
        {"nature", 12, {"____", "MO__"}},              // full moon, pre-filled at 5 and 6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category + " " + std::to_string(c.level));
        Open(c.category, c.level);
        EXPECT_EQ(RowTexts(), c.rows);
        EXPECT_EQ(int(slots().size()), int(text::Length(LevelManager::rightAnswerNoSpaces)));
        for (const LetterField* f : slots()) EXPECT_EQ(f->isLocked, !f->isEmpty);
    }
}

TEST_F(Board, PrefilledLettersLeaveTheAnswerListAndTheirTilesStay) {
    Open("animals", 15); // butterfly, [0, 3]
    EXPECT_EQ(LevelManager::rightAnswerList, (std::vector<std::string>{"t", "e", "r", "f", "l", "y"}));
    EXPECT_EQ(tiles().size(), 14u); // the pool still holds B, U, T: they serve as extra letters
    EXPECT_TRUE(std::all_of(tiles().begin(), tiles().end(), [](const Letter* t) { return t->IsFree(); }));
}

TEST_F(Board, TilesAreShownOneByOneInUpperCase) {
    Open("animals", 1);
    Engine::LoadSceneNow("GameScene");
    backend.Frames(2);
    auto shown = [&] {
        return std::count_if(tiles().begin(), tiles().end(),
                             [](const Letter* t) { return t->gameObject()->GetComponent<Image>()->enabled(); });
    };
    EXPECT_LE(shown(), 1);
    backend.Seconds(0.3f);
    EXPECT_GT(shown(), 3);
    EXPECT_LT(shown(), 14);
    Settle();
    EXPECT_EQ(shown(), 14);
    for (const std::string& letter : TileLetters()) EXPECT_EQ(letter, text::ToUpper(letter));
    EXPECT_EQ(Sounds("start"), 2); // once per level start
}

TEST_F(Board, PictureOrPictographLine) {
    Open("animals", 1);
    EXPECT_FALSE(screen()->taskText->gameObject()->activeSelf());
    ASSERT_TRUE(screen()->taskImage->sprite);
    EXPECT_NE(screen()->taskImage->sprite->path.find("animals/1.png"), std::string::npos);
    EXPECT_TRUE(screen()->taskImage->enabled());

    Open("animals", 4); // cat and mouse: 🐱🐭
    EXPECT_TRUE(screen()->taskText->gameObject()->activeSelf());
    EXPECT_EQ(screen()->taskText->text, "🐱🐭");
    // The composed picture stays loaded for the level-complete panel but is not drawn under the line.
    ASSERT_TRUE(screen()->taskImage->sprite);
    EXPECT_NE(screen()->taskImage->sprite->path.find("animals/4.png"), std::string::npos);
    EXPECT_FALSE(screen()->taskImage->enabled());
}

TEST_F(Board, TopBarShowsCategoryLevelCoinsAndPrices) {
    Open("food", 3);
    EXPECT_EQ(screen()->levelTitle->text, "FOOD");
    EXPECT_EQ(screen()->taskLevel->text, "Level 3 · 3/20"); // where the player is in the category
    EXPECT_EQ(FindWithTag("coinText")->GetComponentInChildren<Text>()->text, std::to_string(data()->coins));
    EXPECT_EQ(screen()->hintPrices[0]->text, std::to_string(data()->hintsCost[0]));
    EXPECT_EQ(screen()->hintPrices[2]->text, std::to_string(data()->hintsCost[2]));
}

// The level line is in the played language's words: its "Level {0}", then the place in the category.
TEST_F(Board, TheLevelLineSaysWhereThePlayerIsInThePlayedLanguage) {
    PlayIn("turkish");
    Open("animals", 2);
    EXPECT_EQ(screen()->taskLevel->text, "Seviye 2 · 2/20");
}

// The played language's case rule makes tiles, slots and the answer agree: Turkish i is İ, ı is I.
TEST_F(Board, TurkishAnswersWithDottedAndDotlessIAreSolvable) {
    PlayIn("turkish");
    Open("animals", 8); // tropikal balık
    const auto letters = TileLetters();
    EXPECT_NE(std::find(letters.begin(), letters.end(), "İ"), letters.end());
    EXPECT_NE(std::find(letters.begin(), letters.end(), "I"), letters.end());
    Type("TROPİKALBALIK");
    EXPECT_EQ(SlotText(), "TROPİKALBALIK");
    backend.Seconds(1);
    EXPECT_TRUE(screen()->IsCompleting());
    EXPECT_EQ(data()->saveInstance()->GetDirectoryState("animals")->currentLevel, 9);
}

TEST_F(Board, LongAnswersWrapAfterNineSlots) {
    UseLanguageFile("english", kOddAnswers);
    Open("odd", 1);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"_________", "___"}));
    EXPECT_EQ(tiles().size(), 14u);
    Open("odd", 2);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"_________", "__________", "__"}));
    EXPECT_EQ(tiles().size(), 21u); // longer than the board: the answer's letters alone
}

TEST_F(Board, FourWordsAndARangePastTheAnswerAreLoggedNotFatal) {
    UseLanguageFile("english", kOddAnswers);
    Open("odd", 3);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"_", "___", "___", "___"}));
    EXPECT_TRUE(Log::Contains("more than three words"));
    Type("ABIGREDDOG");
    backend.Seconds(1);
    EXPECT_TRUE(screen()->IsCompleting());

    Log::ClearTail();
    Open("odd", 4); // cat with [2, 5]: only T lies inside the answer
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"__T"}));
    EXPECT_TRUE(Log::Contains("outside the answer"));
    EXPECT_EQ(LevelManager::rightAnswerList.size(), 2u);
    Type("CA");
    backend.Seconds(1);
    EXPECT_TRUE(screen()->IsCompleting());

    // Ranges whose end passes the largest number are clamped the same way.
    struct Case { int level; std::vector<std::string> rows; const char* typed; };
    for (const Case& c : {Case{6, {"_UN"}, "S"}, Case{7, {"___"}, "OWL"}}) {
        SCOPED_TRACE(c.level);
        Log::ClearTail();
        Open("odd", c.level);
        EXPECT_EQ(RowTexts(), c.rows);
        EXPECT_TRUE(Log::Contains("outside the answer"));
        Type(c.typed);
        backend.Seconds(1);
        EXPECT_TRUE(screen()->IsCompleting());
    }
}

TEST_F(Board, APuzzleWithoutAnAnswerIsNotPlayedAndTheNextKeepsItsPicture) {
    UseLanguageFile("english", R"({
      "tasksData": [ { "name": "animals", "localizedName": "Animals", "gameType": 0, "orderNumber": 1, "Levels": [
        { "number": 1, "rightAnswer": "dog", "cost": 0 },
        { "number": 2, "rightAnswer": "", "cost": 0 },
        { "number": 3, "rightAnswer": "lion", "cost": 0 } ] } ],
      "gameItems": [], "randomLetters": ["x", "y", "z", "q", "w", "v", "k", "j", "u", "p"]
    })");
    Open("animals", 2);
    EXPECT_EQ(LevelManager::rightAnswer, "lion");
    EXPECT_EQ(slots().size(), 4u);
    ASSERT_TRUE(screen()->taskImage->sprite);
    EXPECT_NE(screen()->taskImage->sprite->path.find("animals/3.png"), std::string::npos);
    const int coins = data()->coins;
    TapTile("L");
    backend.Seconds(3);
    EXPECT_FALSE(screen()->IsCompleting());
    EXPECT_EQ(data()->coins, coins);
}

TEST_F(Board, AFillerAlphabetShorterThanTheBoardStillGivesAFullBoard) {
    UseLanguageFile("english", R"({
      "tasksData": [ { "name": "odd", "localizedName": "Odd", "gameType": 0, "orderNumber": 1,
                       "Levels": [ { "number": 1, "rightAnswer": "owl", "cost": 0 } ] } ],
      "gameItems": [], "randomLetters": ["x", "y"]
    })");
    Open("odd", 1);
    EXPECT_EQ(tiles().size(), 14u);
    EXPECT_EQ(Log::Count(LevelManager::kStartMenuError), 0);
    EXPECT_TRUE(Log::Contains("filler letters repeat"));
    Type("OWL");
    backend.Seconds(1);
    EXPECT_TRUE(screen()->IsCompleting());
}

TEST_F(Board, SavedRevealsOutsideTheAnswerOrTwiceAreSkippedOnScreenButKept) {
    Open("animals", 1); // dog
    const std::vector<int32_t> saved{7, 1, 1, -2};
    data()->saveInstance()->GetDirectoryState("animals")->revealedLettersIndex = saved;
    Log::ClearTail();
    Reopen();
    EXPECT_EQ(SlotText(), "_O_");
    EXPECT_TRUE(Log::Contains("slot 7) lies outside the answer"));
    EXPECT_TRUE(Log::Contains("slot -2) lies outside the answer"));
    EXPECT_TRUE(Log::Contains("name slot 1 twice"));
    // What this answer cannot show stays saved: the same puzzle in another language may show it.
    EXPECT_EQ(LevelManager::revealedLetterIndex, saved);
    EXPECT_EQ(LevelManager::infoTosave->revealedLettersIndex, saved);
    const int free = int(std::count_if(tiles().begin(), tiles().end(), [](const Letter* t) { return t->IsFree(); }));
    EXPECT_EQ(free, 13); // one O tile went into the slot
    // Two letters are left to find, and two reveals find them.
    EXPECT_EQ(LevelManager::rightAnswerList.size(), 2u);
    screen()->UseHint(2);
    EXPECT_FALSE(screen()->IsCompleting());
    screen()->UseHint(2);
    backend.Seconds(1);
    EXPECT_EQ(SlotText(), "DOG");
    EXPECT_TRUE(screen()->IsCompleting());
}

// A paid reveal outlives a trip to a language whose answer cannot show it: a slot past the shorter
// answer, or a slot that the other language pre-fills.
TEST_F(Board, ALanguageSwitchThereAndBackKeepsEveryPaidReveal) {
    auto switchTo = [&](const std::string& language) {
        PlayIn(language);
        data()->LoadLocalizedText(language);
        Reopen();
    };
    Open("animals", 2); // elephant
    data()->saveInstance()->GetDirectoryState("animals")->revealedLettersIndex = std::vector<int32_t>{6, 1};
    Reopen();
    EXPECT_EQ(SlotText(), "_L____N_");

    switchTo("turkish"); // fil
    EXPECT_EQ(SlotText(), "_İ_");
    EXPECT_EQ(LevelManager::infoTosave->revealedLettersIndex, (std::vector<int32_t>{6, 1}));
    screen()->UseHint(2); // slot 0 or 2: both are E in elephant
    ASSERT_EQ(LevelManager::infoTosave->revealedLettersIndex->size(), 3u);
    const int32_t bought = LevelManager::infoTosave->revealedLettersIndex->back();

    switchTo("english");
    EXPECT_EQ(SlotText(), bought == 0 ? "EL____N_" : "_LE___N_");
    EXPECT_EQ(LevelManager::infoTosave->revealedLettersIndex, (std::vector<int32_t>{6, 1, bought}));

    Open("animals", 15); // butterfly: B U T pre-filled; mariposa in Spanish: M A
    switchTo("spanish");
    data()->saveInstance()->GetDirectoryState("animals")->revealedLettersIndex = std::vector<int32_t>{2};
    Reopen();
    EXPECT_EQ(SlotText(), "MAR_____");
    switchTo("english");
    EXPECT_EQ(SlotText(), "BUT______");
    EXPECT_EQ(LevelManager::infoTosave->revealedLettersIndex, (std::vector<int32_t>{2}));
    // Nothing was taken off the letters still to find: six reveals, and only six, fill the board.
    EXPECT_EQ(LevelManager::rightAnswerList, (std::vector<std::string>{"t", "e", "r", "f", "l", "y"}));
    for (int i = 0; i < 5; ++i) screen()->UseHint(2);
    backend.Seconds(1);
    EXPECT_FALSE(screen()->IsCompleting());
    screen()->UseHint(2);
    backend.Seconds(1);
    EXPECT_TRUE(screen()->IsCompleting());
}

// The shipped board size against the real screen: the tiles of a puzzle are dealt in at most the two
// rows the board has room for, every one inside the canvas and below the answer slots.
TEST_F(Board, TheShippedBoardSizeDealsTwoRowsThatFitTheScreen) {
    Open("animals", 1);
    ASSERT_EQ(int(tiles().size()), data()->howMuchLettersOnBoard);
    std::vector<float> rows;
    const Rect canvas{0, 0, Engine::Get().CanvasSize().x, Engine::Get().CanvasSize().y};
    float lowestSlot = canvas.height;
    for (const LetterField* slot : slots()) lowestSlot = std::min(lowestSlot, slot->transform().VisualRect().y);
    for (const Letter* tile : tiles()) {
        const Rect r = tile->transform().VisualRect();
        EXPECT_GE(r.x, canvas.x);
        EXPECT_LE(r.x + r.width, canvas.x + canvas.width);
        EXPECT_GE(r.y, 0.f);
        EXPECT_LE(r.y + r.height, lowestSlot) << "a tile overlaps the answer slots";
        if (std::none_of(rows.begin(), rows.end(), [&](float y) { return std::abs(y - r.y) < 1; })) rows.push_back(r.y);
    }
    EXPECT_LE(rows.size(), 2u);
}
