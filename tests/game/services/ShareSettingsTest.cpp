#include "game/services/ShareSettings.h"

#include "support/EngineFixture.h"

namespace pictavo {
namespace {

class ShareSettingsTest : public testing::EngineFixture {
protected:
    static GameConfig::Share Settings() {
        GameConfig::Share s;
        s.storeHost = "https://play.google.com/store/apps/details?id=";
        s.appId = "com.example.words";
        s.iosStoreHost = "itunes.apple.com";
        s.iosAppId = "123456";
        s.supportEmail = "help@example.org";
        return s;
    }
};

TEST_F(ShareSettingsTest, ReviewLinkFollowsThePlatform) {
    const ShareSettings s(Settings());
    EXPECT_EQ(s.ReviewUrl(RuntimePlatform::Android), "market://details?id=com.example.words");
    EXPECT_EQ(s.ReviewUrl(RuntimePlatform::IPhone), "itms-apps://itunes.apple.com/app/id123456?action=write-review");
    EXPECT_EQ(s.ReviewUrl(RuntimePlatform::Desktop), "");
    EXPECT_EQ(s.StorePageUrl(), "https://play.google.com/store/apps/details?id=com.example.words");
    EXPECT_EQ(s.FeedbackMailUrl(), "mailto:help@example.org");
}

TEST_F(ShareSettingsTest, AnEmptyApplicationIdIsThePlatformsOwn) {
    auto settings = Settings();
    settings.appId.clear();
    const ShareSettings s(settings);
    EXPECT_EQ(s.AppId(), backend.platform.ApplicationId());
    EXPECT_EQ(s.ReviewUrl(RuntimePlatform::Android), "market://details?id=" + backend.platform.ApplicationId());
}

TEST_F(ShareSettingsTest, TheGamesConfigGivesTheLinks) {
    const auto config = GameConfig::Parse(R"({"share": {"appId": "org.pictavo", "supportEmail": "a@b.c"}})", "test");
    const ShareSettings s(config.share);
    EXPECT_EQ(s.StorePageUrl(), GameConfig().share.storeHost + "org.pictavo");
    EXPECT_EQ(s.FeedbackMailUrl(), "mailto:a@b.c");
    // The shipped file names the real hosts.
    EXPECT_EQ(GameConfig::Get().share.iosStoreHost, "itunes.apple.com");
    EXPECT_EQ(ShareSettings::Current().StorePageUrl().rfind("https://play.google.com/store/apps/details?id=", 0), 0u);
}

} // namespace
} // namespace pictavo
