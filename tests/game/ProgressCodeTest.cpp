// The progress code: round trips, its length for a player who finished every category, and every
// kind of bad input, with the place of a typo named.
#include "game/data/ProgressCode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace pictavo {
namespace {

// Every category of the shipped catalogue finished (25 puzzles each), a big balance, a streak on
// day 4 with its due time, and every preference set.
Progress FinishedEverything() {
    Progress p;
    p.coins = 48'210;
    for (std::string_view name : ProgressCode::KnownCategories()) p.categories.push_back({std::string(name), 26, 0, false, {}});
    p.daily = ProgressDaily{4, 525'600 + 17 * 60 + 5, std::nullopt};
    p.settings = {"turkish", true, false, true, false, 125};
    return p;
}

// A player in the middle of things: reveals paid, letters removed, a category of another catalogue,
// a clock jump remembered, a language the code spells out.
Progress MidGame() {
    Progress p;
    p.coins = 312;
    p.categories = {{"animals", 14, 2, true, {0, 3, 7}},
                    {"food", 3, 0, false, {}},
                    {"space_2", 1, 0, false, {1}}};
    p.daily = ProgressDaily{2, 1'000'000, ProgressDaily::Jump{1'400'000, 990'000, 1'000'000}};
    p.settings.language = "klingon";
    p.settings.textSize = 150;
    return p;
}

std::string Ungrouped(std::string code) {
    std::erase(code, '-');
    return code;
}

TEST(ProgressCode, RoundTripsEveryField) {
    for (const Progress& p : {FinishedEverything(), MidGame(), Progress{}, Progress{-5, {}, std::nullopt, {}}}) {
        const auto code = ProgressCode::Encode(p);
        ASSERT_TRUE(code);
        const DecodedProgress back = ProgressCode::Decode(*code);
        ASSERT_TRUE(back.progress) << *code << " problem " << int(back.error.problem);
        EXPECT_EQ(*back.progress, p) << *code;
    }
}

TEST(ProgressCode, UsesOnlyUnambiguousCharactersInGroupsOfFour) {
    const std::string code = *ProgressCode::Encode(MidGame());
    EXPECT_TRUE(code.starts_with("PV"));
    for (char c : "0O1IL") EXPECT_EQ(code.find(c), std::string::npos) << c;
    size_t i = 0;
    for (; i + 4 < code.size(); i += 5) EXPECT_EQ(code[i + 4], '-') << code;
    EXPECT_LE(code.size() - i, 4u);
}

TEST(ProgressCode, IsShortForAPlayerWhoFinishedEveryCategory) {
    const std::string code = *ProgressCode::Encode(FinishedEverything());
    const size_t characters = Ungrouped(code).size();
    std::cout << "A full player's code: " << characters << " characters, " << code << "\n";
    EXPECT_LE(characters, 65u) << code;
    // A new player's is a fraction of that.
    EXPECT_LE(Ungrouped(*ProgressCode::Encode(Progress{100, {}, std::nullopt, {}})).size(), 13u);
}

TEST(ProgressCode, ReadsInEitherCaseWithSpacesLineBreaksAndTheFileHeading) {
    const std::string code = *ProgressCode::Encode(MidGame());
    std::string lower = code;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    std::string spaced = Ungrouped(code);
    for (size_t i = 6; i < spaced.size(); i += 7) spaced.insert(i, i % 2 ? " " : "\r\n");
    for (const std::string& text : {lower, spaced, ProgressCode::FileText(code), "  " + code + "\n"}) {
        const DecodedProgress back = ProgressCode::Decode(text);
        ASSERT_TRUE(back.progress) << text;
        EXPECT_EQ(*back.progress, MidGame());
    }
}

// Every character of a real code changed to every other character: the check names its place.
TEST(ProgressCode, NamesThePlaceOfEveryOneCharacterTypo) {
    const std::string characters = Ungrouped(*ProgressCode::Encode(MidGame()));
    int cases = 0;
    for (size_t i = 2; i < characters.size(); ++i) {
        for (char typed : ProgressCode::kAlphabet) {
            if (typed == characters[i]) continue;
            std::string wrong = characters;
            wrong[i] = typed;
            const DecodedProgress back = ProgressCode::Decode(ProgressCode::Grouped(wrong));
            ASSERT_FALSE(back.progress) << wrong;
            if (back.error.problem == CodeProblem::NewerVersion && i == 2) continue; // the version itself
            ASSERT_EQ(back.error.problem, CodeProblem::Typo) << "at " << i << " typed " << typed;
            EXPECT_EQ(back.error.at, (CodePlace{int(i) / 4 + 1, int(i) % 4 + 1})) << "at " << i;
            EXPECT_EQ(back.error.character, std::string(1, typed));
            ++cases;
        }
    }
    EXPECT_GT(cases, 1000);
}

TEST(ProgressCode, NamesTwoNeighboursTypedTheWrongWayRound) {
    const std::string characters = Ungrouped(*ProgressCode::Encode(FinishedEverything()));
    int swaps = 0;
    for (size_t i = 3; i + 1 < characters.size(); ++i) {
        if (characters[i] == characters[i + 1]) continue;
        std::string wrong = characters;
        std::swap(wrong[i], wrong[i + 1]);
        const DecodedProgress back = ProgressCode::Decode(wrong);
        ASSERT_FALSE(back.progress);
        ASSERT_EQ(back.error.problem, CodeProblem::Swapped) << "at " << i;
        EXPECT_EQ(back.error.at, (CodePlace{int(i) / 4 + 1, int(i) % 4 + 1}));
        ++swaps;
    }
    EXPECT_GT(swaps, 20);
}

TEST(ProgressCode, TellsEveryOtherKindOfBadInput) {
    const std::string code = *ProgressCode::Encode(FinishedEverything());
    const std::string characters = Ungrouped(code);
    std::string newer = characters;
    newer[2] = ProgressCode::kAlphabet[ProgressCode::kVersion + 1];
    std::string twoTypos = characters;
    twoTypos[6] = twoTypos[6] == 'A' ? 'B' : 'A';
    twoTypos[20] = twoTypos[20] == 'C' ? 'D' : 'C';
    struct Case {
        const char* what;
        std::string text;
        CodeProblem problem;
    };
    const std::vector<Case> cases{
        {"nothing", "  \n ", CodeProblem::Empty},
        {"a 10 MB paste", std::string(10 * 1024 * 1024, 'A'), CodeProblem::TooLong},
        {"a long run of code characters", "PV" + std::string(2000, 'A'), CodeProblem::TooLong},
        {"another game's code", "XK3F-9QPA-22RT", CodeProblem::NotOurs},
        {"a save file", R"({"coinsCount": 100, "levelsInfo": []})", CodeProblem::NotOurs},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), CodeProblem::NotOurs},
        {"a zero", characters.substr(0, 9) + "0" + characters.substr(10), CodeProblem::BadCharacter},
        {"an ell", characters.substr(0, 9) + "l" + characters.substr(10), CodeProblem::BadCharacter},
        {"a newer version", newer, CodeProblem::NewerVersion},
        {"cut short", characters.substr(0, characters.size() - 5), CodeProblem::Truncated},
        {"only its start", characters.substr(0, 4), CodeProblem::Truncated},
        {"run on", characters + "ABCD", CodeProblem::ExtraCharacters},
        {"two typos", twoTypos, CodeProblem::Typos},
    };
    for (const Case& c : cases) {
        const DecodedProgress back = ProgressCode::Decode(c.text);
        EXPECT_FALSE(back.progress) << c.what;
        EXPECT_EQ(back.error.problem, c.problem) << c.what;
    }
    const DecodedProgress zero = ProgressCode::Decode(cases[6].text);
    EXPECT_EQ(zero.error.at, (CodePlace{3, 2}));
    EXPECT_EQ(zero.error.character, "0");
    EXPECT_EQ(ProgressCode::Decode(newer).error.version, ProgressCode::kVersion + 1);
    const DecodedProgress cut = ProgressCode::Decode(cases[9].text);
    EXPECT_EQ(cut.error.expected, int(characters.size()));
    EXPECT_EQ(cut.error.got, int(characters.size()) - 5);
}

// A code whose check passes but whose progress was not written by the game is refused whole.
TEST(ProgressCode, RefusesAProgressThatDoesNotReadThoughItsCheckPasses) {
    // The largest number the progress characters can hold reads past every field.
    std::string body(20, 'Z');
    const int length = 5 + int(body.size()) + 3;
    std::vector<int> checked{ProgressCode::kVersion, length / 31, length % 31};
    for (char c : body) checked.push_back(int(ProgressCode::kAlphabet.find(c)));
    int plain = 0, weighted = 0;
    for (size_t i = 0; i < checked.size(); ++i) {
        plain = (plain + checked[i]) % 31;
        weighted = int((weighted + (i + 1) * size_t(checked[i])) % 953);
    }
    std::string text = "PV";
    for (int v : checked) text += ProgressCode::kAlphabet[size_t(v)];
    text += ProgressCode::kAlphabet[size_t(plain)];
    text += ProgressCode::kAlphabet[size_t(weighted / 31)];
    text += ProgressCode::kAlphabet[size_t(weighted % 31)];
    EXPECT_EQ(ProgressCode::Decode(text).error.problem, CodeProblem::Damaged);
}

TEST(ProgressCode, RefusesToWriteANameItCannotSpell) {
    Progress p;
    p.categories = {{"Ünïcode name", 2, 0, false, {}}};
    std::string why;
    EXPECT_FALSE(ProgressCode::Encode(p, &why));
    EXPECT_NE(why.find("Ünïcode name"), std::string::npos);
}

// Every category and language the game ships has a number of its own, so a code never spells one out.
TEST(ProgressCode, KnowsEveryShippedCategoryAndLanguage) {
    const std::set<std::string_view> categories(ProgressCode::KnownCategories().begin(), ProgressCode::KnownCategories().end());
    const std::set<std::string_view> languages(ProgressCode::KnownLanguages().begin(), ProgressCode::KnownLanguages().end());
    std::ifstream config(std::string(PICTAVO_TEST_DIR) + "/../assets/config/game.json");
    ASSERT_TRUE(config);
    const auto json = nlohmann::json::parse(config);
    for (const auto& language : json.at("Languages")) {
        const std::string name = language.get<std::string>();
        EXPECT_TRUE(languages.count(name)) << name << ": add it at the end of ProgressCode::KnownLanguages";
        std::ifstream file(std::string(PICTAVO_TEST_DIR) + "/../assets/StreamingAssets/" + name + ".json");
        ASSERT_TRUE(file) << name;
        const auto catalogue = nlohmann::json::parse(file);
        for (const auto& dir : catalogue.at("tasksData"))
            EXPECT_TRUE(categories.count(dir.at("name").get<std::string>()))
                << dir.at("name") << ": add it at the end of ProgressCode::KnownCategories";
    }
}

} // namespace
} // namespace pictavo
