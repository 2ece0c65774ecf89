// The addresses the game opens: web pages as they are, its own pages through the platform, and
// anything else refused with a log line before the system ever sees it.
#include "engine/Links.h"
#include "support/EngineFixture.h"

namespace pictavo {
namespace {

class LinksTest : public testing::EngineFixture {};

TEST_F(LinksTest, EachAddressIsAWebPageAPageOfTheGameOrRefused) {
    struct Case { const char* address; LinkKind kind; };
    const Case cases[] = {
        {"https://publisher.example/privacy", LinkKind::Web},
        {"http://publisher.example/privacy?lang=en#top", LinkKind::Web},
        {"HTTPS://publisher.example/privacy", LinkKind::Web},
        {"https://publisher.example/caf\u00E9", LinkKind::Web},
        {"privacy.html", LinkKind::OwnPage},
        {"pages/privacy-2.html", LinkKind::OwnPage},
        {"", LinkKind::Refused},
        {"https://", LinkKind::Refused},
        {"https:///etc/passwd", LinkKind::Refused},
        {"https://publisher.example/a page", LinkKind::Refused},
        {"https://publisher.example/\"><script>", LinkKind::Refused},
        {"javascript:alert(1)", LinkKind::Refused},
        {"file:///etc/passwd", LinkKind::Refused},
        {"ftp://publisher.example/privacy", LinkKind::Refused},
        {"mailto:support@pictavo.example", LinkKind::Refused},
        {"//publisher.example/privacy.html", LinkKind::Refused},
        {"/etc/privacy.html", LinkKind::Refused},
        {"../privacy.html", LinkKind::Refused},
        {"pages/../../privacy.html", LinkKind::Refused},
        {"C:privacy.html", LinkKind::Refused},
        {"privacy.html?x=1", LinkKind::Refused},
        {"privacy.txt", LinkKind::Refused},
        {".html", LinkKind::Refused},
        {"privacy.html\n", LinkKind::Refused},
        {"https://publisher.example/\tprivacy", LinkKind::Refused},
        {"https://publisher.example/back\\slash", LinkKind::Refused},
    };
    for (const Case& c : cases) EXPECT_EQ(Links::Kind(c.address), c.kind) << "\"" << c.address << "\"";
}

TEST_F(LinksTest, OpenHandsWebPagesAndOwnPagesToThePlatformAndRefusesTheRest) {
    Links::Open("https://publisher.example/privacy", "privacy policy");
    Links::Open("privacy.html", "privacy policy");
    Links::Open("javascript:alert(1)", "privacy policy");
    Links::Open("../../etc/passwd", "privacy policy");
    EXPECT_EQ(backend.platform.openedUrls, std::vector<std::string>{"https://publisher.example/privacy"});
    EXPECT_EQ(backend.platform.openedPages, std::vector<std::string>{"privacy.html"});
    EXPECT_EQ(Log::Count("is neither an http(s) address nor a page of the game; it is not opened"), 2);
    EXPECT_TRUE(Log::Contains("The privacy policy address \"javascript:alert(1)\"", LogLevel::Warning));
}

TEST_F(LinksTest, AFileUrlEncodesEverythingButPlainPathCharacters) {
    EXPECT_EQ(Links::FileUrl("/opt/pictavo/assets/privacy.html"), "file:///opt/pictavo/assets/privacy.html");
    EXPECT_EQ(Links::FileUrl("/home/ana maría/#games?/privacy.html"),
              "file:///home/ana%20mar%C3%ADa/%23games%3F/privacy.html");
}

TEST_F(LinksTest, MailAddressesAreKnownAsSuch) {
    EXPECT_TRUE(Links::IsMail("mailto:support@pictavo.example"));
    EXPECT_TRUE(Links::IsMail("MAILTO:support@pictavo.example"));
    EXPECT_FALSE(Links::IsMail("mailto:"));
    EXPECT_FALSE(Links::IsMail("mailto:a b@pictavo.example"));
    EXPECT_FALSE(Links::IsMail("https://pictavo.example"));
}

} // namespace
} // namespace pictavo
