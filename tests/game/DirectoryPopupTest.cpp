// The category list: card order, the lock rule and its texts, the completion chain, the taps, and
// the content faults it copes with (short colour or threshold lists, stale save entries, missing or
// hostile pictures).
#include "support/MenuFixture.h"
#include "support/UiHelpers.h"

#include "engine/Prefs.h"
#include "game/data/DataManager.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/PopIn.h"
#include "game/menus/DirectoryPopup.h"

#include <nlohmann/json.hpp>
#include <optional>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
// Drives the category list through a headless menu, as a player would, and checks what its cards
// show and do. A typical test writes a catalogue and perhaps a save, then OpenList boots the menu,
// adjusts the game data, opens the list and returns its cards in display order. The order matters:
// the save has to be on disk before the boot, and thresholds, colours and chain settings have to
// be in place before the list is first opened, because that is when the cards are built. Tests
// that play several cases reset the engine between them and fetch their cards again.
class DirectoryPopupTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
        // Pins the language, since the expected texts are English. A test for another language
        // overrides this before it boots.
        PlayerPrefs::SetString("language", "english");
    }
    // Boots the menu, lets `tune` change the game data before the list is built, opens it and lets
    // it finish popping in (the cards are where they stay).
    std::vector<GameObject*> OpenList(const std::function<void(DataManager&)>& tune = {}) {
        // The boot has to come first: it creates the DataManager that `tune` receives. The click
        // has to come last, because it builds the cards from whatever the data holds then.
        Boot("StartMenu");
        if (tune) tune(*DataManager::Instance());
        Click("PlayButton");
        // The extra 0.05 s carries the clock past the end of the animation, so positions read
        // afterwards are resting ones.
        backend.Seconds(PopIn::kDuration + 0.05f);
        return CardsOf(MustFind("Directorys/Scroll/Content"));
    }
    // The four readers below follow the child names of the card template without null checks, so
    // they suit only cards built from a complete template.
    static std::string Name(GameObject* card) { return card->Find("Text1")->GetComponent<Text>()->text; }
    static bool Locked(GameObject* card) { return card->Find("lockImage")->activeSelf(); }
    // Reads the text whether or not the label is showing, so check Locked first.
    static std::string LockText(GameObject* card) { return card->Find("lockText")->GetComponent<Text>()->text; }
    static std::string Solved(GameObject* card) { return card->Find("solvedText")->GetComponent<Text>()->text; }
};
} // namespace

TEST_F(DirectoryPopupTest, CardsFollowTheOrderNumbersAndKeepTheFileOrderOfTies) {
    // Written as animals 2, food 1, nature 1. Food and nature tie on 1 and keep their written
    // order, then animals follows, which an unstable sort would not guarantee.
    UseCatalogue({{"animals", 2}, {"food", 1}, {"nature", 1}});
    auto cards = OpenList([](DataManager& d) { d.unlockGlimmetsCount = {0, 0, 0}; });
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(Name(cards[0]), "FOOD");
    EXPECT_EQ(Name(cards[1]), "NATURE");
    EXPECT_EQ(Name(cards[2]), "ANIMALS");
}

TEST_F(DirectoryPopupTest, OpenCardsShowPictureProgressAndColour) {
    UseCatalogue({{"animals", 1}, {"food", 2}});
    // A saved level is the next puzzle to play, counted from 1, so 21 means 20 solved. Animals has
    // no entry and counts as 0 solved.
    WriteSave(100, {{"food", 21}});
    auto cards = OpenList([](DataManager& d) {
        d.unlockGlimmetsCount = {0, 0};
        // Colours go to cards by position in the list, not by category name.
        d.colors = {Color::FromBytes(0xF0, 0x63, 0x1E), Color::FromBytes(0x2F, 0x7B, 0xE6)};
    });
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(Solved(cards[0]), "0/20") << "never played";
    EXPECT_EQ(Solved(cards[1]), "20/20") << "finished";
    EXPECT_FALSE(Locked(cards[0]));
    EXPECT_TRUE(cards[0]->Find("Image")->activeSelf());
    EXPECT_TRUE(cards[0]->Find("Bar")->activeSelf());
    EXPECT_FALSE(cards[0]->Find("lockText")->activeSelf());
    // The thumbnail is read when the card is first drawn.
    auto* picture = cards[0]->Find("Image")->GetComponent<Image>();
    // Has to be checked before the first Draw, which is what triggers the read.
    EXPECT_TRUE(picture->SpritePending());
    backend.Draw();
    EXPECT_FALSE(picture->SpritePending());
    EXPECT_NE(picture->sprite, nullptr);
    EXPECT_EQ(cards[0]->GetComponent<Image>()->color, Color::FromBytes(0xF0, 0x63, 0x1E));
    EXPECT_EQ(cards[1]->GetComponent<Image>()->color, Color::FromBytes(0x2F, 0x7B, 0xE6));
    // The bar's fill is the solved share, set through its right anchor: 0/20 gives 0 and 20/20
    // gives 1.
    EXPECT_FLOAT_EQ(cards[0]->Find("Bar/Fill")->transform().anchorMax.x, 0.f);
    EXPECT_FLOAT_EQ(cards[1]->Find("Bar/Fill")->transform().anchorMax.x, 1.f);
}

// The list is a screen over the menu: its background covers the menu from its first frame, with no
// ghost of the menu showing through while its cards pop in.
TEST_F(DirectoryPopupTest, TheListsBackgroundCoversTheMenuWhileItsCardsPopIn) {
    // Opens the list by hand, because OpenList would wait until the animation is over.
    Boot("StartMenu");
    Click("PlayButton");
    // A quarter of the way in, the cards are still partly transparent, while the background must
    // already be opaque.
    backend.Seconds(PopIn::kDuration / 4);
    GameObject* list = MustFind("Directorys");
    ASSERT_TRUE(list->activeInHierarchy());
    EXPECT_FLOAT_EQ(list->transform().alpha, 1.f);
    EXPECT_FLOAT_EQ(list->GetComponent<Image>()->color.a, 1.f);
    EXPECT_LT(MustFind("Directorys/Scroll")->transform().alpha, 1.f) << "the cards are still popping in";
    // A further full duration on top of the quarter already played, so the animation has surely
    // ended.
    backend.Seconds(PopIn::kDuration);
    EXPECT_FLOAT_EQ(MustFind("Directorys/Scroll")->transform().alpha, 1.f);
}

// A finished category's card wears a star, read from the progress: it stays over a restart and
// appears on no card one puzzle short of the end, nor on a locked one.
TEST_F(DirectoryPopupTest, AFinishedCategorysCardKeepsItsStar) {
    UseCatalogue({{"animals", 1}, {"food", 2}, {"nature", 3}});
    // With 20 puzzles each, level 20 means 19 solved and level 21 means 20. Nature is finished
    // too, so only its lock can keep its star away.
    WriteSave(100, {{"animals", 20}, {"food", 21}, {"nature", 21}});
    const auto star = [](GameObject* card) { return card->Find("doneMark")->activeSelf(); };
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "after a restart");
        // The third card needs 100 solved, but the three categories give 19 + 20 + 20 = 59, so it
        // stays locked although it is finished itself.
        auto cards = OpenList([](DataManager& d) { d.unlockGlimmetsCount = {0, 0, 100}; });
        ASSERT_EQ(cards.size(), 3u);
        EXPECT_EQ(Solved(cards[0]), "19/20");
        EXPECT_FALSE(star(cards[0])) << "one puzzle short";
        EXPECT_TRUE(star(cards[1])) << "finished";
        EXPECT_TRUE(Locked(cards[2]));
        EXPECT_FALSE(star(cards[2])) << "a locked card shows its lock only";
        // The save is written once, before the loop, so the second pass can only get its stars
        // from the stored progress. The card pointers of this pass must not be used after the
        // reset.
        Engine::Get().Reset();
    }
}

TEST_F(DirectoryPopupTest, TheLockRuleCountsSolvedPuzzlesOfThisCardAndTheOnesBefore) {
    UseCatalogue({{"animals", 1}, {"food", 2}, {"nature", 3}});
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> save;
        std::vector<std::string> lockTexts; // "" for an open card
    };
    // A card opens once the solved puzzles of its own category and those before it reach its
    // threshold; otherwise it shows the difference. Level 4 in animals is 3 solved, so thresholds
    // 5 and 15 leave 2 and 12. In the last case nature's own 19 solved pass 15, but food comes
    // earlier and still lacks all 5.
    const Case cases[] = {
        {"3 solved in the first", {{"animals", 4}}, {"", "Solve 2 Puzzles", "Solve 12 Puzzles"}},
        {"one short", {{"animals", 5}}, {"", "Solve 1 Puzzles", "Solve 11 Puzzles"}},
        {"exactly enough", {{"animals", 6}}, {"", "", "Solve 10 Puzzles"}},
        {"later solves do not count", {{"nature", 20}}, {"", "Solve 5 Puzzles", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets before the save is written, so the next boot loads this case's progress and not
        // the game data left by the previous one.
        Engine::Get().Reset();
        WriteSave(100, c.save);
        auto cards = OpenList([](DataManager& d) { d.unlockGlimmetsCount = {0, 5, 15}; });
        ASSERT_EQ(cards.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // An empty expected text stands for an open card. Lock text and picture, bar and count
            // exclude each other, so one flag decides what should be visible.
            const bool locked = !c.lockTexts[i].empty();
            EXPECT_EQ(Locked(cards[i]), locked);
            EXPECT_EQ(cards[i]->Find("lockText")->activeSelf(), locked);
            EXPECT_EQ(cards[i]->Find("Image")->activeSelf(), !locked);
            EXPECT_EQ(cards[i]->Find("Bar")->activeSelf(), !locked);
            EXPECT_EQ(cards[i]->Find("solvedText")->activeSelf(), !locked);
            if (locked) {
                EXPECT_EQ(LockText(cards[i]), c.lockTexts[i]);
            }
        }
    }
}

namespace {
// A save whose currentLevel values are written as given, so they can be anything a file may hold.
std::string SaveWithLevels(const std::vector<std::pair<std::string, std::string>>& levels) {
    // The level is pasted in without quotes, so the file holds a bare number even where it does
    // not fit an int. Names are not escaped and must contain no quotes or backslashes.
    std::string list;
    for (const auto& [name, level] : levels)
        list += std::string(list.empty() ? "" : ", ") + "{\"directoryName\": \"" + name + "\", \"currentLevel\": " + level + "}";
    return "{\"coinsCount\": 100, \"levelsInfo\": [" + list + "]}";
}
} // namespace

TEST_F(DirectoryPopupTest, SavedLevelsOutOfRangeNeitherLockEveryCardNorOverflowTheSolvedCount) {
    UseCatalogue({{"animals", 1}, {"food", 2}, {"nature", 3}}); // 20 puzzles each
    struct Case {
        const char* what;
        std::string animals, food;       // the saved currentLevel, as written in the file
        std::vector<std::string> cards;  // each card's solved count, or its lock text
    };
    // Solved is the level minus 1, held between 0 and the 20 puzzles. Level 0 or below gives 0,
    // where subtracting from the most negative int would overflow. Level 35 gives 20 and not 34,
    // which is enough for thresholds 5 and 15. Two largest levels count as 20 + 20 = 40, so their
    // sum cannot overflow either.
    const Case cases[] = {
        {"a level of 0", "0", "1", {"0/20", "Solve 5 Puzzles", "Solve 15 Puzzles"}},
        {"a negative level", "-7", "1", {"0/20", "Solve 5 Puzzles", "Solve 15 Puzzles"}},
        {"the most negative levels", "-2147483648", "-2147483648", {"0/20", "Solve 5 Puzzles", "Solve 15 Puzzles"}},
        {"the largest levels", "2147483647", "2147483647", {"20/20", "20/20", "0/20"}},
        {"a level beyond 32 bits", "99999999999", "1", {"20/20", "0/20", "0/20"}},
        {"a level past this language's last puzzle", "35", "1", {"20/20", "0/20", "0/20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().Reset();
        // Asserted, because after a failed write the case would run on the previous case's save.
        ASSERT_TRUE(Files::WriteAtomic(SavePath(), SaveWithLevels({{"animals", c.animals}, {"food", c.food}})));
        auto cards = OpenList([](DataManager& d) { d.unlockGlimmetsCount = {0, 5, 15}; });
        ASSERT_EQ(cards.size(), 3u);
        std::vector<std::string> shown;
        // Reduces each card to the one text it shows, so a wrong lock state and a wrong number
        // both appear in the same comparison.
        for (GameObject* card : cards) shown.push_back(Locked(card) ? LockText(card) : Solved(card));
        EXPECT_EQ(shown, c.cards);
    }
}

TEST_F(DirectoryPopupTest, ALevelPastThisLanguagesLastPuzzleIsKeptForALanguageWithMorePuzzles) {
    // The third value is the puzzle count: the same category has 20 puzzles in English and 40 in
    // Spanish.
    UseCatalogue({{"animals", 1, 20}}, "english");
    UseCatalogue({{"animals", 1, 40}}, "spanish");
    ASSERT_TRUE(Files::WriteAtomic(SavePath(), SaveWithLevels({{"animals", "35"}})));
    auto cards = OpenList([](DataManager& d) { d.unlockGlimmetsCount = {0}; });
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(Solved(cards[0]), "20/20");
    // Saving another category rewrites the file. Animals must go back as 35, not as the limited
    // value used for display, or the progress made in the longer language would be lost.
    DataManager::Instance()->SaveGameState(std::make_shared<LevelInfo>("food", 1));
    EXPECT_EQ(nlohmann::json::parse(Files::ReadAll(SavePath()).value())["levelsInfo"][0]["currentLevel"], 35);

    // A restart in Spanish reads the file just written: level 35 is 34 solved, and with 40 puzzles
    // nothing needs cutting.
    Engine::Get().Reset();
    PlayerPrefs::SetString("language", "spanish");
    cards = OpenList([](DataManager& d) { d.unlockGlimmetsCount = {0}; });
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(Solved(cards[0]), "34/40");
}

TEST_F(DirectoryPopupTest, TheCompletionChainAddsTheNextCategoryOnlyWhenEveryOpenedOneIsFinished) {
    UseCatalogue({{"animals", 1, 2}, {"food", 2, 2}, {"nature", 3, 2}, {"home", 4, 2}});
    auto lock = [](DataManager& d) {
        d.enableLevelLocking = true;
        d.unlockedAtStart = 2;
        d.unlockStep = 1;
        // Thresholds of 0 keep the solved-count rule out of the way, so only the completion chain
        // is tested.
        d.unlockGlimmetsCount = {0, 0, 0, 0};
    };
    auto saved = [] {
        std::vector<std::string> names;
        for (const auto& info : DataManager::Instance()->saveInstance()->GetUnlockedDirectories()) names.push_back(info);
        return names;
    };
    OpenList(lock);
    // Merely opening the list must not add categories to the save.
    EXPECT_TRUE(saved().empty()) << "the first two are not finished";

    Engine::Get().Reset();
    // With 2 puzzles per category, level 3 means both are solved. The two categories open at the
    // start are then finished, and a step of 1 adds just nature.
    WriteSave(100, {{"animals", 3}, {"food", 3}});
    OpenList(lock);
    EXPECT_EQ(saved(), (std::vector<std::string>{"animals", "food", "nature"}));

    // The next build without nature finished adds nothing; once it is, home follows.
    Engine::LoadSceneNow("StartMenu");
    Step();
    Click("PlayButton");
    EXPECT_EQ(saved().size(), 3u);
    // Level 3 of 2 puzzles finishes nature, the last opened category, so the next build may add
    // home.
    DataManager::Instance()->SaveGameState(std::make_shared<LevelInfo>("nature", 3));
    Engine::LoadSceneNow("StartMenu");
    Step();
    Click("PlayButton");
    EXPECT_EQ(saved(), (std::vector<std::string>{"animals", "food", "nature", "home"}));
}

TEST_F(DirectoryPopupTest, AnEmptyOpenedListCountsAsFinished) {
    UseCatalogue({{"animals", 5}, {"food", 6}});
    OpenList([](DataManager& d) {
        d.enableLevelLocking = true;
        // Nothing is open at the start and nothing is saved, so there is no unfinished category to
        // hold the chain back. It adds one category, the one with the lowest order number. Without
        // this the player would never get a first category.
        d.unlockedAtStart = 0;
        d.unlockStep = 1;
    });
    EXPECT_EQ(DataManager::Instance()->saveInstance()->GetUnlockedDirectories(), (std::vector<std::string>{"animals"}));
}

TEST_F(DirectoryPopupTest, ACategoryDroppedFromTheLanguageFileIsSkippedByTheCompletionTest) {
    UseCatalogue({{"animals", 1, 2}, {"food", 2, 2}, {"nature", 3, 2}});
    // The save still names a category the catalogue no longer has. It can never be finished, so
    // counting it would stop the chain for good.
    WriteSave(100, {{"animals", 3}, {"food", 3}, {"oldcategory", 1}});
    auto cards = OpenList([](DataManager& d) {
        d.enableLevelLocking = true;
        d.unlockGlimmetsCount = {0, 0, 0};
    });
    // The stale entry gets no card of its own.
    EXPECT_EQ(cards.size(), 3u);
    EXPECT_TRUE(Log::Contains("'oldcategory' is not in the catalogue"));
    const auto saved = DataManager::Instance()->saveInstance()->GetUnlockedDirectories();
    // Looks for nature alone rather than comparing the whole list, because this test leaves the
    // start count and the step at their defaults.
    EXPECT_NE(std::find(saved.begin(), saved.end(), "nature"), saved.end())
        << "the stale entry does not block the chain";
}

TEST_F(DirectoryPopupTest, ShortColourAndThresholdListsRepeatTheLastColourAndOpenTheRest) {
    UseCatalogue({{"animals", 1}, {"food", 2}, {"nature", 3}, {"home", 4}});
    const Color last = Color::FromBytes(0x1E, 0x9E, 0x55);
    auto cards = OpenList([&](DataManager& d) {
        // Two colours and two thresholds for four categories: the third and fourth cards run past
        // the end of both lists.
        d.colors = {Color::FromBytes(0xF0, 0x63, 0x1E), last};
        d.unlockGlimmetsCount = {0, 0};
    });
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[2]->GetComponent<Image>()->color, last);
    EXPECT_EQ(cards[3]->GetComponent<Image>()->color, last);
    EXPECT_FALSE(Locked(cards[2]));
    EXPECT_FALSE(Locked(cards[3]));
    // Two cards are short of a value, yet each warning appears once per build, not once per card.
    EXPECT_EQ(Log::Count("Fewer card colours than categories"), 1);
    EXPECT_EQ(Log::Count("Fewer unlock thresholds than categories"), 1);
}

TEST_F(DirectoryPopupTest, ALockedCardShakesPlaysWrongAndVibratesWhileVibrationIsOn) {
    for (int vibrate : {1, 0}) {
        SCOPED_TRACE(vibrate);
        Engine::Get().Reset();
        // The records are emptied by hand on each pass, so the second one, with vibration off,
        // cannot see the effect recorded in the first.
        backend.vibration.effects.clear();
        backend.audio.played.clear();
        PlayerPrefs::SetInt("VIBRATEPPSKEY", vibrate);
        UseCatalogue({{"animals", 1}, {"food", 2}});
        auto cards = OpenList([](DataManager& d) { d.unlockGlimmetsCount = {0, 5}; });
        ASSERT_TRUE(Locked(cards[1]));
        // Cleared again after the list is open, so that only the sound of the tap on the card is
        // left to compare.
        backend.audio.played.clear();
        const Vector3 before = cards[1]->transform().position();
        Click(cards[1]);
        float widest = 0;
        // Samples the position after every frame and keeps the largest offset, because a single
        // sample could fall where the shake crosses its resting place.
        for (int frame = 0; frame < 15; ++frame) {
            backend.Frame();
            const Vector3 during = cards[1]->transform().position();
            EXPECT_EQ(during.y, before.y) << "the shake is horizontal only";
            widest = std::max(widest, std::abs(during.x - before.x));
        }
        EXPECT_GT(widest, 0.01f) << "the card visibly shakes";
        // The small tolerance allows for float rounding in world positions.
        EXPECT_LE(widest, DirectoryPopup::kShakeX + 1e-4f);
        backend.Seconds(0.3f);
        EXPECT_NEAR(cards[1]->transform().position().x, before.x, 1e-4f) << "back in place";
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"wrong"}));
        EXPECT_EQ(Vibrations(), vibrate ? std::vector<int>{1} : std::vector<int>{});
        // A tap on a locked card must not open its grid.
        EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
    }
}

TEST_F(DirectoryPopupTest, AnOpenCardBecomesTheCurrentCategoryAndOpensItsGrid) {
    UseCatalogue({{"animals", 1}, {"food", 2}});
    auto cards = OpenList([](DataManager& d) { d.unlockGlimmetsCount = {0, 0}; });
    // Drops whatever was played while the list opened, leaving the tap's own sound.
    backend.audio.played.clear();
    Click(cards[1]);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"blup"}));
    EXPECT_EQ(DataManager::Instance()->currentDir, "food");
    EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
}

TEST_F(DirectoryPopupTest, HidingAndShowingTheListKeepsItsCardsAndTheBannerIsHiddenOnce) {
    backend.ads.initialized = true;
    // Taken before the list opens, so the last check counts only the calls made by this test.
    const int hiddenBefore = backend.ads.bannerHideCalls;
    auto cards = OpenList();
    const size_t count = cards.size();
    Click("Directorys/TopBar/BackButton");
    // This second opening must reuse the existing cards: another build would double them and hide
    // the banner again.
    Click("PlayButton");
    EXPECT_EQ(CardsOf(MustFind("Directorys/Scroll/Content")).size(), count);
    EXPECT_EQ(backend.ads.bannerHideCalls - hiddenBefore, 1);
}

TEST_F(DirectoryPopupTest, AMissingOrHostileThumbnailLeavesAWorkingCardWithoutPicture) {
    // The last name would lead out of the picture folder if used as a path. It has to end like a
    // missing picture, with the rest of the card still working.
    UseCatalogue({{"animals", 1}, {"nothumbnail", 2}, {"../../etc/passwd", 3}});
    auto cards = OpenList([](DataManager& d) { d.unlockGlimmetsCount = {0, 0, 0}; });
    ASSERT_EQ(cards.size(), 3u);
    // Pictures are looked up when drawn, so the messages cannot appear before this.
    backend.Draw();
    backend.Draw(); // told once, not every frame
    EXPECT_EQ(Log::Count("No sprite (0) founded in nothumbnail"), 1);
    EXPECT_EQ(Log::Count("No sprite (0) founded in ../../etc/passwd"), 1);
    for (GameObject* card : {cards[1], cards[2]}) {
        auto* picture = card->Find("Image")->GetComponent<Image>();
        EXPECT_EQ(picture->sprite, nullptr);
        EXPECT_EQ(picture->color, Color::Clear()) << "no white square where the picture would be";
    }
    Click(cards[2]);
    EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    // The name reaches the game data unchanged; only the picture lookup turns it down.
    EXPECT_EQ(DataManager::Instance()->currentDir, "../../etc/passwd");
}

TEST_F(DirectoryPopupTest, OtherLanguagesWordTheLockTextTheirWay) {
    PlayerPrefs::SetString("language", "turkish");
    // No catalogue is written here, so the names come from the game's own Turkish file. With
    // nothing solved, the third card lacks its full threshold of 10.
    auto cards = OpenList([](DataManager& d) { d.unlockGlimmetsCount = {0, 0, 10, 20, 35, 50}; });
    ASSERT_GE(cards.size(), 3u);
    EXPECT_EQ(LockText(cards[2]), "10 bulmaca çöz");
    EXPECT_EQ(Name(cards[0]), "HAYVANLAR");
    // Plain ASCII upper-casing would turn the i into I, which is a different letter in Turkish.
    EXPECT_EQ(Name(cards[1]), "YİYECEKLER") << "Turkish capitals: dotted İ";
}

TEST_F(DirectoryPopupTest, AListOfManyCategoriesScrollsAndItsLowerCardsOpen) {
    std::vector<CatalogueEntry> entries;
    // Order number i + 1 keeps the written order, so card i is category "animals" followed by i.
    for (int i = 0; i < 40; ++i) entries.push_back({"animals" + std::to_string(i), i + 1, 5, "Category " + std::to_string(i)});
    UseCatalogue(entries);
    // One threshold for each of the 40 categories, all 0, so every card can be opened.
    auto cards = OpenList([](DataManager& d) { d.unlockGlimmetsCount.assign(40, 0); });
    ASSERT_EQ(cards.size(), 40u);
    GameObject* content = MustFind("Directorys/Scroll/Content");
    EXPECT_GT(content->transform().Size().y, 40 * 150.f) << "the list grew by one card per category";
    auto pending = [&](int i) { return cards[size_t(i)]->Find("Image")->GetComponent<Image>()->SpritePending(); };
    backend.Draw();
    EXPECT_FALSE(pending(0)) << "a card in view reads its picture";
    EXPECT_TRUE(pending(20)) << "a card below the screen has not read its picture yet";

    // Drag up by 2000 units in steps, let it settle, and the 20th card is on screen to tap.
    Engine::Get().Layout();
    const Vector2 from = MustFind("Directorys/Scroll")->transform().VisualRect().center();
    DragBy(backend, from, {0, 2000}, 40);
    // Gives the scroll time to come to rest; a list still moving could slide another card under
    // the tap.
    backend.Seconds(1.5f);
    Engine::Get().Layout();
    const Rect view = MustFind("Directorys/Scroll")->transform().VisualRect();
    const Rect card = cards[20]->transform().VisualRect();
    // A loose limit, as the exact distance also depends on how the list moves on after the finger
    // lifts.
    EXPECT_GT(content->transform().anchoredPosition.y, 1000.f);
    // Asserted, because a tap aimed at a card outside the view could not prove that the card
    // opens.
    ASSERT_TRUE(view.Contains(card.center())) << "card 20 is in view";
    backend.Draw();
    EXPECT_FALSE(pending(20));
    Tap(cards[20]);
    EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    EXPECT_EQ(DataManager::Instance()->currentDir, "animals20");
}

TEST_F(DirectoryPopupTest, ACardTemplateWithoutItsPartsOrNoGameDataStopsTheBuildWithItsError) {
    Engine::RegisterScene("BrokenList", [] {
        auto* popup = GameObject::Create("Content")->AddComponent<DirectoryPopup>();
        // This template has the image and button but lacks the children the build fills in, so the
        // build must stop with its error and leave no half-made card behind.
        popup->directoryButtonTemplate = Prefab([](GameObject* parent) {
            auto* card = GameObject::Create("Card", parent);
            card->AddComponent<Image>();
            card->AddComponent<Button>();
            GameObject::Create("Image", card); // no "Text1", "Bar", ...
            return card;
        });
    });
    Boot("StartMenu"); // the game data service
    // The game data made by the boot survives this scene change, so here only the template can
    // cause the error.
    Engine::LoadSceneNow("BrokenList");
    Step();
    EXPECT_EQ(Log::Count("You should set up Tasks Data in Data Manager"), 1);
    EXPECT_TRUE(CardsOf(MustFind("Content")).empty());

    Engine::Get().Reset();
    // Empties the log, so the count of 1 below belongs to the second failure and not to the first.
    Log::ClearTail();
    Engine::LoadSceneNow("BrokenList"); // nothing made the game data service
    Step();
    EXPECT_EQ(Log::Count("You should set up Tasks Data in Data Manager"), 1);
}

TEST_F(DirectoryPopupTest, HidingTheListShowsItsBackButtonAgain) {
    OpenList();
    GameObject* back = MustFind("Directorys/TopBar/BackButton");
    // Hides the button on its own first, so that hiding the list has something to restore.
    back->SetActive(false);
    MustFind("Directorys")->SetActive(false);
    // Tests the button's own flag: its parent is hidden now, so it could not count as active in
    // the hierarchy.
    EXPECT_TRUE(back->activeSelf());
}

// Cards scrolled out of view are not drawn; back in view they are where they were, with their texts,
// and take taps. A locked card tapped while out of view (a tap handled in code) shakes and comes to
// rest there too.
TEST_F(DirectoryPopupTest, CardsScrolledAwayAndBackAreDrawnWhereTheyWereAndStillTakeTaps) {
    std::vector<CatalogueEntry> entries;
    for (int i = 0; i < 40; ++i) entries.push_back({"animals" + std::to_string(i), i + 1, 5, "Category " + std::to_string(i)});
    UseCatalogue(entries);
    auto cards = OpenList([](DataManager& d) {
        d.unlockGlimmetsCount.assign(40, 0);
        // Only the second card is locked: it needs 5 solved and nothing is.
        d.unlockGlimmetsCount[1] = 5;
    });
    ASSERT_EQ(cards.size(), 40u);
    ScrollRect* scroll = MustFind("Directorys/Scroll")->GetComponent<ScrollRect>();
    // Draws a frame and returns where the exact text was drawn, or nothing if it was not. The
    // search is for capitals, because cards show their names in upper case.
    auto drawnAt = [&](const std::string& text) -> std::optional<Rect> {
        backend.Draw();
        for (const auto& call : backend.renderer.calls)
            if (call.kind == HeadlessRenderer::DrawCall::Text && call.what == text) return call.rect;
        return std::nullopt;
    };
    const std::optional<Rect> first = drawnAt("CATEGORY 0");
    ASSERT_TRUE(first);
    const Vector3 lockedAt = cards[1]->transform().position();

    // 0 is the bottom of the list and 1 the top.
    scroll->SetVerticalNormalizedPosition(0);
    Step(2);
    EXPECT_FALSE(drawnAt("CATEGORY 0"));
    EXPECT_TRUE(drawnAt("CATEGORY 39"));
    Click(cards[1]);
    backend.Frames(3);
    // Only x is compared, since scrolling has moved the card's y.
    EXPECT_NE(cards[1]->transform().position().x, lockedAt.x) << "shaking while out of view";
    backend.Seconds(0.5f);
    EXPECT_NEAR(cards[1]->transform().position().x, lockedAt.x, 1e-4f) << "at rest again";

    scroll->SetVerticalNormalizedPosition(1);
    Step(2);
    // Compares the whole rectangle, so the card must return to exactly the same place and size.
    EXPECT_EQ(drawnAt("CATEGORY 0"), first);
    EXPECT_FALSE(drawnAt("CATEGORY 39"));
    Tap(cards[0]);
    EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    EXPECT_EQ(DataManager::Instance()->currentDir, "animals0");
}
