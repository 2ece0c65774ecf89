// Safari in a tab (not added to the home screen) clears a site's storage after seven days without a
// visit: the page passes --storage-may-expire there, and the game tells the player once, ever, how
// to keep the progress. Never where the browser keeps the data, and not in a second tab, which
// saves nothing (it would tell again at every start).
#include "engine/AppOptions.h"
#include "engine/local/Toast.h"
#include "game/support/GameDataFixture.h"

using namespace pictavo;

namespace {
constexpr const char* kNotice = DataManager::kStorageMayExpireNotice;

int Told() { return Log::Count(std::string("Toast: ") + kNotice); }

class StorageNotice : public pictavo::testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        Install("english", "english.json");
    }
    void TearDown() override {
        SetAppOptions({});
        GameDataFixture::TearDown();
    }
    static void Browser(bool mayExpire) {
        AppOptions options;
        options.storageMayExpire = mayExpire;
        SetAppOptions(options);
    }
    // A later start: a fresh world, the preferences read back from their file.
    void Restart() {
        Engine::Get().Reset();
        PlayerPrefs::Reload();
        Boot();
    }
};
} // namespace

TEST_F(StorageNotice, ToldAtTheFirstStartAndNeverAgain) {
    Browser(true);
    Boot();
    EXPECT_EQ(Toast::Current(), kNotice);
    EXPECT_EQ(Told(), 1);
    Restart();
    Restart();
    EXPECT_EQ(Told(), 1) << "told once, not at every start";
}

TEST_F(StorageNotice, NotToldWhereTheBrowserKeepsTheDataOrInASecondTab) {
    Browser(false);
    Boot();
    EXPECT_EQ(Told(), 0);
    Browser(true);
    Files::SetPersistentDataHeldElsewhere(true);
    Restart();
    EXPECT_EQ(Toast::Current(), DataManager::kSecondWindowNotice) << "the second tab's own notice";
    EXPECT_EQ(Told(), 0);
    Files::SetPersistentDataHeldElsewhere(false);
}

TEST_F(StorageNotice, TheNoticeIsInTheLanguagePlayed) {
    struct Case { const char* language; const char* start; };
    const Case cases[] = {
        {"spanish", "Safari borra los datos de un sitio tras 7 días"},
        {"turkish", "Safari, 7 gün ziyaret edilmeyen"},
        {"german", "Safari löscht die Daten einer Website"},
        {"french", "Safari efface les données d’un site"},
        {"portuguese", "O Safari apaga os dados de um site"},
    };
    Browser(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Engine::Get().Reset();
        PlayerPrefs::DeleteAll();
        PlayShipped(c.language);
        Boot();
        EXPECT_EQ(Toast::Current().rfind(c.start, 0), 0u) << Toast::Current();
    }
}
