#include "game/services/ShareSettings.h"

#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

namespace pictavo {
namespace {

class ShareSettingsTest : public testing::EngineFixture {};

TEST_F(ShareSettingsTest, ReviewLinkFollowsThePlatform) {
    ShareSettings s;
    s.applicationId = "com.example.words";
    s.iosStoreHost = "itunes.apple.com";
    s.iosAppId = "123456";
    EXPECT_EQ(s.ReviewUrl(RuntimePlatform::Android), "market://details?id=com.example.words");
    EXPECT_EQ(s.ReviewUrl(RuntimePlatform::IPhone), "itms-apps://itunes.apple.com/app/id123456?action=write-review");
    EXPECT_EQ(s.ReviewUrl(RuntimePlatform::Desktop), "");
    EXPECT_EQ(s.StorePageUrl(), "https://play.google.com/store/apps/details?id=com.example.words");
}

TEST_F(ShareSettingsTest, AnEmptyApplicationIdIsThePlatformsOwn) {
    ShareSettings s;
    s.applicationId.clear();
    EXPECT_EQ(s.AppId(), backend.platform.ApplicationId());
    EXPECT_EQ(s.ReviewUrl(RuntimePlatform::Android), "market://details?id=" + backend.platform.ApplicationId());
}

TEST_F(ShareSettingsTest, ReadsTheShareObjectAndKeepsDefaultsForWhatIsMissingOrWrong) {
    const auto s = ShareSettings::FromJson(nlohmann::json::parse(
        R"({"supportEmail": "help@example.org", "iosAppId": 42, "storePageHost": "store.example.org"})"));
    EXPECT_EQ(s.FeedbackMailUrl(), "mailto:help@example.org");
    EXPECT_EQ(s.iosAppId, ShareSettings{}.iosAppId);
    EXPECT_TRUE(Log::Contains("share.iosAppId is not a text"));
    EXPECT_EQ(s.StorePageUrl(), "https://store.example.org/store/apps/details?id=com.pictavo.game");
    EXPECT_EQ(ShareSettings::FromJson(nlohmann::json::array()).supportEmail, ShareSettings{}.supportEmail);
}

} // namespace
} // namespace pictavo
