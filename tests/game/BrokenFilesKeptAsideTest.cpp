// The save, the preferences and the reminder store each keep a file they cannot read beside itself,
// numbered, so a file broken again at a later start never replaces the copy kept the first time.
#include "engine/local/LocalNotificationService.h"
#include "game/data/SaveManager.h"
#include "support/EngineFixture.h"

#include <functional>

using namespace pictavo;

namespace {
using BrokenFilesKeptAside = pictavo::testing::EngineFixture;
} // namespace

TEST_F(BrokenFilesKeptAside, EachStoreNumbersItsCopiesAndKeepsTheOlderOnes) {
    struct Case {
        const char* store;
        std::string path;
        std::function<void()> start; // reads the file as a start of the game does
    };
    const Case cases[] = {
        {"save", Files::Combine(dataDir, "saves.json"), [this] { SaveManager(Files::Combine(dataDir, "saves.json"), 100); }},
        {"preferences", PlayerPrefs::FilePath(), [] {
             PlayerPrefs::Reload();
             PlayerPrefs::GetInt("Music", 1);
         }},
        {"reminders", LocalNotificationService::FilePath(), [] { LocalNotificationService().Initialize(); }},
    };
    const std::vector<std::string> broken = {"{\"cut", "[not, json", "\x01\x02"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        for (const auto& text : broken) {
            ASSERT_TRUE(Files::WriteAtomic(c.path, text));
            c.start();
        }
        EXPECT_EQ(Files::ReadAll(c.path + ".corrupt"), broken[0]);
        EXPECT_EQ(Files::ReadAll(c.path + ".corrupt.1"), broken[1]);
        EXPECT_EQ(Files::ReadAll(c.path + ".corrupt.2"), broken[2]);
        EXPECT_FALSE(std::filesystem::exists(c.path + ".corrupt.3"));
    }
}
