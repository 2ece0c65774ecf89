// The level grid's share panel sending a solved puzzle as a challenge: what the screenshot shows at
// the moment of the share, the share request, the look 0.5 s later, and the button bindings that
// exist only while the panel is shown.
#include "support/MenuFixture.h"

#include "engine/Files.h"

#include "engine/Prefs.h"
#include "engine/TextUtil.h"
#include "engine/local/Toast.h"
#include "game/data/DataManager.h"
#include "game/menus/GridLevelPopup.h"
#include "game/services/ShareMessages.h"
#include "game/services/SharePanel.h"

#include <algorithm>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
// What the screen showed when the share service was asked: the share panel's state and the texts
// a capture of that frame draws.
struct Capture {
    std::string word;
    bool challengePanel = false, buttonGroup = false;
    std::string message;
    std::vector<std::string> drawnTexts;
};

class SharePanelTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A catalogue of our own, as the game once shipped it, so the shipped puzzles can change.
        Files::SetStreamingAssetsPath(std::string(PICTAVO_TEST_DIR) + "/fixtures/catalogue");
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
        WriteSave(100, {{"animals", 21}}); // every puzzle solved
        Boot("StartMenu");
        DataManager::Instance()->currentDir = "animals";
        Engine::LoadSceneNow("PuzzlesScene");
        Step();
        cells = MustFind("GridLevel")->GetComponent<GridLevelPopup>()->cells();
        panel = MustFind("SharePanel");
        share = panel->GetComponent<SharePanel>();
        backend.share.onShare = [this](const FakeShareService::Share&) { captures.push_back(CaptureNow()); };
    }
    Capture CaptureNow() {
        return {share->wordText->text, share->challengePanel->activeInHierarchy(), share->buttonGroup->activeInHierarchy(),
                share->messageText->text, DrawnTexts()};
    }
    // The texts a capture of the current frame draws.
    std::vector<std::string> DrawnTexts() {
        backend.Draw();
        std::vector<std::string> texts;
        for (const auto& call : backend.renderer.calls)
            if (call.kind == HeadlessRenderer::DrawCall::Text) texts.push_back(call.what);
        return texts;
    }
    // Opens the panel on puzzle `number`, then sets it up as the grid would for `answer`.
    void OpenOn(int number, const std::string& answer, const std::vector<int>& openRange) {
        Click(cells[size_t(number - 1)]);
        share->SetUp(answer, nullptr, openRange, "");
        Step();
    }
    static long Count(const std::vector<std::string>& texts, const std::string& text) {
        return std::count(texts.begin(), texts.end(), text);
    }
    bool NormalLook(const std::string& word) const {
        return share->wordText->text == word && !share->challengePanel->activeSelf() && share->buttonGroup->activeSelf() &&
               share->messageText->text == "Your Friends will see blanks instead of Correct Answer";
    }

    std::vector<GameObject*> cells;
    GameObject* panel = nullptr;
    SharePanel* share = nullptr;
    std::vector<Capture> captures;
};
} // namespace

TEST_F(SharePanelTest, TheScreenshotShowsTheBlanksAndThePromoStripAndTheLookReturnsHalfASecondLater) {
    OpenOn(1, "ice cream", {4, 1});
    EXPECT_EQ(share->wordText->text, "Ice Cream");
    Tap(MustFind("SharePanel/Card/Buttons/ShareButton")); // a real tap, through the raycast

    ASSERT_EQ(backend.share.shares.size(), 1u);
    const auto& request = backend.share.shares[0];
    EXPECT_EQ(request.screenshotName, "puzzleScreen");
    EXPECT_EQ(request.message, ShareMessages::Challenge());
    EXPECT_EQ(request.message.rfind("Can you crack this puzzle!\U0001F61B\U0001F92F\nhttps://", 0), 0u);
    EXPECT_NE(request.message.find("/store/apps/details?id="), std::string::npos);
    EXPECT_EQ(request.subject, "");
    EXPECT_TRUE(Log::Contains("____c____"));

    const Capture& shot = captures.at(0);
    EXPECT_EQ(shot.word, "____c____");
    EXPECT_TRUE(shot.challengePanel);
    EXPECT_FALSE(shot.buttonGroup);
    EXPECT_EQ(shot.message, "Puzzle from Pictavo. Available on AppStore & PlayStore");
    // The capture draws the blanks one by one (spaced), the c, the promo line and no button.
    EXPECT_EQ(Count(shot.drawnTexts, "_"), 8);
    EXPECT_EQ(Count(shot.drawnTexts, "c"), 1);
    EXPECT_EQ(Count(shot.drawnTexts, "Ice Cream") + Count(shot.drawnTexts, "ice cream"), 0);
    EXPECT_EQ(Count(shot.drawnTexts, "SHARE") + Count(shot.drawnTexts, "Back"), 0);
    EXPECT_TRUE(std::any_of(shot.drawnTexts.begin(), shot.drawnTexts.end(),
                            [](const std::string& t) { return t.find("Puzzle from Pictavo.") != std::string::npos; }));

    backend.Seconds(0.4f);
    EXPECT_EQ(share->wordText->text, "____c____") << "still the challenge look";
    backend.Seconds(0.15f);
    EXPECT_TRUE(NormalLook("ice cream")) << "as stored, not as SetUp showed it: " << share->wordText->text;
    EXPECT_EQ(share->wordText->letterSpacing, 0);
    EXPECT_EQ(Count(DrawnTexts(), "SHARE"), 1) << "the buttons are back";
}

// The card names the answer as the played language writes it: English with a capital on every word,
// the others as their text does (German nouns from the display form), with a capital first.
TEST_F(SharePanelTest, TheCardWritesTheAnswerAsThePlayedLanguageDoes) {
    struct Case {
        const char* culture;
        const char* answer;
        std::optional<std::string> display;
        const char* shown;
        const char* blanks;
    };
    const Case cases[] = {
        {"en", "cat and mouse", std::nullopt, "Cat And Mouse", "_____________"},
        {"es", "gato y ratón", std::nullopt, "Gato y ratón", "____________"},
        {"de", "katze und maus", "Katze und Maus", "Katze und Maus", "______________"},
        {"de", "fussball", "Fußball", "Fußball", "________"}, // the blanks count the tiles: SS
        {"tr", "istanbul", std::nullopt, "İstanbul", "________"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        text::SetCulture(c.culture);
        captures.clear();
        Click(cells[0]);
        share->SetUp(c.answer, nullptr, {}, "", c.display);
        Step();
        EXPECT_EQ(share->wordText->text, c.shown);
        share->Share();
        Step();
        ASSERT_EQ(captures.size(), 1u);
        EXPECT_EQ(captures[0].word, c.blanks);
        backend.Seconds(0.6f);
        Click("SharePanel/Card/Buttons/BackButton");
    }
    text::SetCulture("en");
}

TEST_F(SharePanelTest, EveryCharacterIsBlankedWhenThePuzzleHasNoOpenRange) {
    const std::pair<std::string, std::string> cases[] = {{"cat and mouse", "_____________"}, {"köpek", "_____"}};
    for (const auto& [answer, blanks] : cases) {
        SCOPED_TRACE(answer);
        captures.clear();
        OpenOn(4, answer, {});
        share->Share();
        Step();
        ASSERT_EQ(captures.size(), 1u);
        EXPECT_EQ(captures[0].word, blanks);
        backend.Seconds(0.6f);
        EXPECT_TRUE(NormalLook(answer));
        Click("SharePanel/Card/Buttons/BackButton");
    }
}

TEST_F(SharePanelTest, TheButtonsAreBoundOnlyWhileShownAndKeepTheirClickSound) {
    Button* shareButton = ButtonOf("SharePanel/Card/Buttons/ShareButton");
    Button* back = ButtonOf("SharePanel/Card/Buttons/BackButton");
    OpenOn(2, "elephant", {});
    const size_t shownShare = shareButton->onClick.Count(), shownBack = back->onClick.Count();
    Click(back->gameObject());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(shareButton->onClick.Count(), shownShare - 1);
    EXPECT_EQ(back->onClick.Count(), shownBack - 1);
    shareButton->onClick.Invoke();
    EXPECT_TRUE(backend.share.shares.empty()) << "a hidden panel shares nothing";

    // Shown again: bound once, not twice, and the click sound is still there.
    OpenOn(3, "lion", {});
    EXPECT_EQ(shareButton->onClick.Count(), shownShare);
    backend.audio.played.clear();
    Tap(shareButton->gameObject());
    EXPECT_EQ(backend.share.shares.size(), 1u);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"blup"}));
}

TEST_F(SharePanelTest, ASecondShareWhileOneIsUnderWayIsIgnoredAndHidingMidShareRestoresTheLook) {
    OpenOn(5, "penguin", {});
    share->Share();
    share->Share();
    Step();
    EXPECT_EQ(backend.share.shares.size(), 1u);
    EXPECT_TRUE(share->IsSharing());

    // Hidden before the restore: the panel must not come back blanked.
    share->Hide();
    EXPECT_FALSE(share->IsSharing());
    Click(cells[5]);
    EXPECT_TRUE(NormalLook("Monkey")) << share->wordText->text;
    backend.Seconds(1);
    EXPECT_EQ(backend.share.shares.size(), 1u);
}

TEST_F(SharePanelTest, WithoutAShareServiceTheErrorIsLoggedAndTheLookStillReturns) {
    Engine::Get().services().phone.share = nullptr;
    OpenOn(1, "dog", {});
    share->Share();
    Step();
    EXPECT_TRUE(Log::Contains("there is no share service", LogLevel::Error));
    backend.Seconds(0.6f);
    EXPECT_TRUE(NormalLook("dog"));
}

// The notice a share leaves ("Screenshot saved ...") comes while the capture hides the buttons; once
// they are back it covers neither, on the short screen where the Back button sits lowest.
TEST_F(SharePanelTest, TheShareNoticeCoversNoButtonOfThePanel) {
    backend.share.onShare = [](const FakeShareService::Share&) { Toast::Show("Screenshot saved; message copied"); };
    OpenOn(1, "dog", {});
    Tap(MustFind("SharePanel/Card/Buttons/ShareButton"));
    backend.Seconds(0.6f);
    ASSERT_TRUE(NormalLook("dog"));
    ASSERT_EQ(Toast::Current(), "Screenshot saved; message copied");
    const Rect notice = Engine::Get().PersistentRoot()->FindDeep("Toast")->transform().VisualRect();
    for (const char* button : {"SharePanel/Card/Buttons/ShareButton", "SharePanel/Card/Buttons/BackButton"}) {
        const Rect covered = notice.Intersect(MustFind(button)->transform().VisualRect());
        EXPECT_EQ(covered.width * covered.height, 0) << button;
    }
}
