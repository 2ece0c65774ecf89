// Moving progress through the settings' "Move progress" card on the headless backend: a code copied
// on one device and entered on another, every kind of bad input changing nothing, the old progress
// kept aside, the daily bonus never paid or brought forward by an import, and a code made in one
// language entered in another; the command line's export and import.
#include "support/MenuFixture.h"

#include "engine/Files.h"
#include "engine/Prefs.h"
#include "game/data/DataManager.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/DateTimeBinary.h"
#include "game/services/MoveProgressCard.h"
#include "game/services/ProgressTransfer.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
using namespace std::chrono;

class MoveProgressTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
        UseCatalogue({{"animals", 1, 25}, {"food", 2, 25}});
    }
    void TearDown() override {
        Clock::Unfreeze();
        MenuFixture::TearDown();
    }
    // One run of the app at `at`, opened on the main menu, the card open.
    MoveProgressCard* Launch(Clock::TimePoint at) {
        Engine::Get().Reset();
        Clock::Freeze(at);
        Boot("StartMenu");
        Step();
        if (DailyRewardManager* daily = DailyRewardManager::Instance(); daily && daily->dailyRewardUI)
            daily->dailyRewardUI->SetActive(false);
        Click("Menu/TopBar/SettingsButton");
        Click("Settings/Card/Rows/MoveProgressRow");
        GameObject* card = MustFind("MoveProgress");
        EXPECT_TRUE(card->activeSelf());
        return card->GetComponent<MoveProgressCard>();
    }
    // Another device: a fresh data folder.
    // (Inside the first one's folder, which the fixture removes.)
    void NewDevice() {
        const std::string folder = Files::Combine(Data(), "device" + std::to_string(++devices));
        std::filesystem::create_directories(folder);
        Files::SetPersistentDataPath(folder);
        PlayerPrefs::Reload();
    }
    std::string Data() const { return Files::PersistentDataPath(); }
    std::optional<std::string> SaveText() const { return Files::ReadAll(SavePath()); }
    nlohmann::json SaveJson() const { return nlohmann::json::parse(SaveText().value_or("null")); }
    std::string CopyCode() {
        Click("MoveProgress/Card/StartPage/CopyButton");
        return backend.platform.clipboard;
    }
    void EnterByPaste(const std::string& text) {
        Click("MoveProgress/Card/StartPage/EnterButton");
        backend.platform.clipboard = text;
        Click("MoveProgress/Card/EntryPage/PasteButton");
        Step();
    }
    std::string Message() const { return TextOf("MoveProgress/Card/Message")->text; }
    int Coins() const { return DataManager::Instance()->GetCoinsCount(); }
    std::string DueText() const { return PlayerPrefs::GetString(DailyRewardManager::DailyRewardTimeKey, ""); }

    int devices = 0;
    const Clock::TimePoint t0 = Clock::TimePoint{seconds(1'800'000'000)};
};

TEST_F(MoveProgressTest, ACodeCopiedOnOneDeviceReplacesAnotherDevicesProgressOnceThePlayerSaysSo) {
    WriteSave(312, {{"animals", 14}, {"food", 3}});
    MoveProgressCard* card = Launch(t0);
    const std::string code = CopyCode();
    ASSERT_TRUE(code.starts_with("PV")) << code;
    std::string shown = code;
    std::replace(shown.begin(), shown.end(), '-', ' ');
    EXPECT_EQ(TextOf("MoveProgress/Card/CopiedPage/Code")->text, shown) << "the groups wrap at spaces";
    EXPECT_EQ(Message(), "Code copied: paste it on your other device");
    Click("MoveProgress/Card/CopiedPage/SaveFileButton");
    const std::string file = Files::Combine(Data(), ProgressTransfer::kFileName);
    EXPECT_EQ(Files::ReadAll(file).value_or(""), ProgressCode::FileText(code));
    EXPECT_NE(Message().find(file), std::string::npos) << "the card says where the file is";

    NewDevice();
    card = Launch(t0 + minutes(1));
    EXPECT_EQ(Coins(), 100);
    EnterByPaste(code);
    ASSERT_EQ(card->Shown(), MoveProgressCard::Page::Compare) << Message();
    EXPECT_EQ(TextOf("MoveProgress/Card/ComparePage/CodeSide")->text, "Coins: 312, categories: 2\nlevel 14 in animals");
    EXPECT_EQ(TextOf("MoveProgress/Card/ComparePage/DeviceSide")->text, "Coins: 100, categories: 0");
    EXPECT_EQ(Coins(), 100) << "nothing is replaced before the player says so";
    Click("MoveProgress/Card/ComparePage/ReplaceButton");
    Step(2);
    EXPECT_EQ(Coins(), 312);
    EXPECT_EQ(DataManager::Instance()->saveInstance()->GetDirectoryState("animals")->currentLevel, 14);
    EXPECT_EQ(SaveJson()["coinsCount"], 312);
}

TEST_F(MoveProgressTest, ACodeOrAFileThatCannotBeReadIsToldAndChangesNothing) {
    WriteSave(250, {{"animals", 5}});
    const std::string good = *ProgressCode::Encode(Progress{999, {}, std::nullopt, {}});
    std::string typo = good;
    typo[6] = typo[6] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const std::vector<Case> cases{
        {"a typo", typo, "Check group 2, character 2"},
        {"another game's code", "ABCD-EFGH-JKMN", "This is not a Pictavo progress code"},
        {"a file that is not ours", std::string("\x89PNG\r\n\x1a\n", 8), "This is not a Pictavo progress code"},
        {"a 10 MB paste", std::string(10 * 1024 * 1024, 'X'), "far too long"},
        {"a truncated code", good.substr(0, good.size() - 3), "cut short"},
        {"a newer version", "PVZ" + good.substr(3), "newer Pictavo"},
    };
    MoveProgressCard* card = Launch(t0);
    const std::string before = *SaveText();
    for (const Case& c : cases) {
        EnterByPaste(c.text);
        EXPECT_EQ(card->Shown(), MoveProgressCard::Page::Entry) << c.what;
        EXPECT_NE(Message().find(c.message), std::string::npos) << c.what << ": " << Message();
        EXPECT_EQ(TextOf("MoveProgress/Card/Message")->color, Color::FromBytes(0xD1, 0x3F, 0x4D)) << c.what;
        EXPECT_EQ(Coins(), 250) << c.what;
        EXPECT_EQ(*SaveText(), before) << c.what;
        Click("MoveProgress/Card/CloseButton");
        Click("Settings/Card/Rows/MoveProgressRow");
    }
    for (const std::string& name : Files::List(Data()))
        EXPECT_EQ(name.find("kept"), std::string::npos) << name << ": nothing was replaced, so nothing is kept aside";
}

TEST_F(MoveProgressTest, TheReplacedProgressIsKeptAsideUnderTheNextFreeNumber) {
    WriteSave(250, {{"animals", 5}});
    const std::string original = *SaveText();
    Launch(t0);
    const std::string mine = CopyCode();
    for (int n = 1; n <= 2; ++n) {
        MoveProgressCard* card = Launch(t0 + minutes(n));
        EnterByPaste(*ProgressCode::Encode(Progress{1000 + n, {{"food", 2, 0, false, {}}}, std::nullopt, {}}));
        ASSERT_EQ(card->Shown(), MoveProgressCard::Page::Compare);
        Click("MoveProgress/Card/ComparePage/ReplaceButton");
        Step(2);
        EXPECT_EQ(Coins(), 1000 + n);
    }
    const auto kept1 = Files::ReadAll(Files::Combine(Data(), "progress-kept-1.txt"));
    ASSERT_TRUE(kept1);
    EXPECT_EQ(ProgressCode::Decode(*kept1).progress, ProgressCode::Decode(mine).progress);
    EXPECT_EQ(Files::ReadAll(SavePath() + ".kept-1").value_or(""), original);
    const auto kept2 = ProgressCode::Decode(Files::ReadAll(Files::Combine(Data(), "progress-kept-2.txt")).value_or(""));
    ASSERT_TRUE(kept2.progress);
    EXPECT_EQ(kept2.progress->coins, 1001);
}

// The bonus a code's device had collected is not collected again from an older code, nor is one
// paid by an import, nor does a code's earlier due time bring this device's bonus forward.
TEST_F(MoveProgressTest, AnImportNeverPaysTheDailyBonusNorBringsItForward) {
    Launch(t0); // the first launch: the first bonus falls due a day later
    const std::string older = CopyCode();
    const std::string firstDue = DueText();

    Launch(t0 + hours(24) + minutes(5)); // the day-1 bonus is paid
    EXPECT_EQ(Coins(), 110);
    const std::string paidDue = DueText();
    ASSERT_NE(paidDue, firstDue);

    MoveProgressCard* card = Launch(t0 + hours(24) + minutes(6));
    EnterByPaste(older);
    ASSERT_EQ(card->Shown(), MoveProgressCard::Page::Compare);
    Click("MoveProgress/Card/ComparePage/ReplaceButton");
    Step(2);
    EXPECT_EQ(Coins(), 100) << "the older code's coins";
    EXPECT_EQ(DueText(), paidDue) << "this device's later due time stands";
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewardManager::DailyRewardDayKey, 1), 2);

    Launch(t0 + hours(24) + minutes(10));
    EXPECT_EQ(Coins(), 100) << "the bonus already collected is not paid again";
    EXPECT_FALSE(MustFind("DailyReward/DailyRewardPanel")->activeSelf());
}

TEST_F(MoveProgressTest, OnADeviceThatNeverStartedTheCodesPastDueTimeWaitsAFullPeriod) {
    Progress code{500, {}, ProgressDaily{3, ProgressTransfer::MinuteOf(t0 - hours(2)), std::nullopt}, {}};
    NewDevice();
    std::ostringstream out, err;
    const std::string file = Files::Combine(Data(), "in.txt");
    ASSERT_TRUE(Files::WriteAtomic(file, ProgressCode::FileText(*ProgressCode::Encode(code))));
    Clock::Freeze(t0);
    ASSERT_EQ(ProgressTransfer::ImportCommand(file, out, err), 0) << err.str();
    Clock::Unfreeze();
    Launch(t0 + minutes(1));
    EXPECT_EQ(Coins(), 500) << "no bonus at once";
    Launch(t0 + hours(23));
    EXPECT_EQ(Coins(), 500);
    Launch(t0 + hours(24) + minutes(2));
    EXPECT_EQ(Coins(), 510) << "a day after the first start, as on any new device";
}

TEST_F(MoveProgressTest, ALaterDueTimeOfTheCodeIsTakenWithItsStreakDay) {
    Launch(t0);
    const Progress code{700, {}, ProgressDaily{4, ProgressTransfer::MinuteOf(t0 + hours(30)), std::nullopt}, {}};
    MoveProgressCard* card = Launch(t0 + minutes(1));
    EnterByPaste(*ProgressCode::Encode(code));
    ASSERT_EQ(card->Shown(), MoveProgressCard::Page::Compare);
    Click("MoveProgress/Card/ComparePage/ReplaceButton");
    Step(2);
    const auto due = DateTimeBinary::FromBinary(*DateTimeBinary::Parse(DueText()));
    ASSERT_TRUE(due);
    EXPECT_EQ(ProgressTransfer::MinuteOf(*due), code.daily->dueMinute);
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewardManager::DailyRewardDayKey, 1), 4);
    Launch(t0 + hours(31));
    EXPECT_EQ(Coins(), 700 + DailyRewardManager::RewardFor(4));
}

// A remembered clock jump: for a clock put right, the due time from before the jump.
TEST_F(MoveProgressTest, TheDueTimeOfACodesClockJumpIsReadForTheClockOfNow) {
    const ProgressTransfer::Timing timing{t0, hours(24)};
    ProgressDaily daily{2, ProgressTransfer::MinuteOf(t0 + hours(24 * 300)),
                        ProgressDaily::Jump{ProgressTransfer::MinuteOf(t0 + hours(24 * 299)),
                                            ProgressTransfer::MinuteOf(t0 + hours(5)),
                                            ProgressTransfer::MinuteOf(t0 + hours(24 * 300))}};
    EXPECT_EQ(ProgressTransfer::DueFor(daily, timing), daily.jump->dueBeforeMinute);
    EXPECT_EQ(ProgressTransfer::DueFor(daily, {t0 + hours(24 * 299), hours(24)}), daily.jump->dueSinceMinute);
    daily.jump.reset();
    EXPECT_EQ(ProgressTransfer::DueFor(daily, timing), daily.dueMinute);
}

TEST_F(MoveProgressTest, ACodeMadeInTurkishIsEnteredInGerman) {
    UseCatalogue({{"animals", 1, 25, "Hayvanlar"}}, "turkish");
    PlayerPrefs::SetString("language", "turkish");
    WriteSave(420, {{"animals", 7}});
    PlayerPrefs::SetInt("TextSize", 125);
    Launch(t0);
    const std::string code = CopyCode();
    EXPECT_EQ(Message(), "Kod kopyalandı: diğer cihazına yapıştır");

    NewDevice();
    PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    UseCatalogue({{"animals", 1, 25, "Tiere"}}, "german");
    PlayerPrefs::SetString("language", "german");
    MoveProgressCard* card = Launch(t0 + minutes(1));
    EnterByPaste(code);
    ASSERT_EQ(card->Shown(), MoveProgressCard::Page::Compare) << Message();
    EXPECT_EQ(TextOf("MoveProgress/Card/ComparePage/CodeHeading")->text, "Im Code");
    EXPECT_NE(TextOf("MoveProgress/Card/ComparePage/CodeSide")->text.find("Münzen: 420"), std::string::npos);
    Click("MoveProgress/Card/ComparePage/ReplaceButton");
    Step(2);
    EXPECT_EQ(Coins(), 420);
    EXPECT_EQ(PlayerPrefs::GetString("language", ""), "turkish") << "the code's language comes with it";
    EXPECT_EQ(PlayerPrefs::GetInt("TextSize", 0), 125);
}

TEST_F(MoveProgressTest, TheCommandLineExportsAndImportsWithTheSameChecks) {
    WriteSave(77, {{"food", 9}});
    std::ostringstream out, err;
    const std::string file = Files::Combine(Data(), "exported.txt");
    ASSERT_EQ(ProgressTransfer::ExportCommand(file, out, err), 0) << err.str();
    const std::string exported = Files::ReadAll(file).value_or("");
    ASSERT_TRUE(ProgressCode::Decode(exported).progress);
    EXPECT_EQ(ProgressCode::Decode(exported).progress->coins, 77);

    NewDevice();
    const std::string bad = Files::Combine(Data(), "bad.txt");
    ASSERT_TRUE(Files::WriteAtomic(bad, exported.substr(0, exported.size() - 6)));
    std::ostringstream badOut, badErr;
    EXPECT_EQ(ProgressTransfer::ImportCommand(bad, badOut, badErr), 1);
    EXPECT_NE(badErr.str().find("cut short"), std::string::npos) << badErr.str();
    EXPECT_FALSE(Files::Exists(SavePath()));
    std::ostringstream goodOut, goodErr;
    ASSERT_EQ(ProgressTransfer::ImportCommand(file, goodOut, goodErr), 0) << goodErr.str();
    EXPECT_EQ(SaveJson()["coinsCount"], 77);
}

TEST_F(MoveProgressTest, ReplaceTwiceInARowWhileTheMenuReloadsReplacesOnce) {
    WriteSave(250, {{"animals", 5}});
    MoveProgressCard* card = Launch(t0);
    EnterByPaste(*ProgressCode::Encode(Progress{640, {}, std::nullopt, {}}));
    ASSERT_EQ(card->Shown(), MoveProgressCard::Page::Compare);
    // Two presses a frame apart, while the menu reloads: one import, one copy kept aside.
    Click("MoveProgress/Card/ComparePage/ReplaceButton");
    Click("MoveProgress/Card/ComparePage/ReplaceButton");
    Step(2);
    EXPECT_EQ(Coins(), 640);
    EXPECT_TRUE(Files::Exists(Files::Combine(Data(), "progress-kept-1.txt")));
    EXPECT_FALSE(Files::Exists(Files::Combine(Data(), "progress-kept-2.txt"))) << "the second press kept nothing aside";
}

TEST_F(MoveProgressTest, ASecondWindowOnTheDataFolderReplacesNothing) {
    WriteSave(250, {{"animals", 5}});
    MoveProgressCard* card = Launch(t0);
    const std::string before = *SaveText();
    EnterByPaste(*ProgressCode::Encode(Progress{640, {}, std::nullopt, {}}));
    ASSERT_EQ(card->Shown(), MoveProgressCard::Page::Compare);
    Files::SetPersistentDataHeldElsewhere(true);
    Click("MoveProgress/Card/ComparePage/ReplaceButton");
    Files::SetPersistentDataHeldElsewhere(false);
    EXPECT_EQ(Message(), DataManager::kSecondWindowNotice);
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(*SaveText(), before);
    EXPECT_FALSE(Files::Exists(Files::Combine(Data(), "progress-kept-1.txt")));
}

TEST_F(MoveProgressTest, TheFieldShowsWhatIsTypedAsACodeIsRead) {
    MoveProgressCard* card = Launch(t0);
    Click("MoveProgress/Card/StartPage/EnterButton");
    Engine::Get().TextInput("pv33-2ayt-v!y");
    Step();
    EXPECT_EQ(card->Entered(), "pv33-2ayt-vy") << "only the characters a code is written with";
    EXPECT_EQ(TextOf("MoveProgress/Card/EntryPage/Field/Text")->text, "PV33 2AYT VY");
    Engine::Get().KeyDown("backspace");
    Step();
    EXPECT_EQ(TextOf("MoveProgress/Card/EntryPage/Field/Text")->text, "PV33 2AYT V");
}

} // namespace
