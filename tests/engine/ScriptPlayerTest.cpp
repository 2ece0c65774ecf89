// The scripted player against a small two-screen test game: taps by path and by name, drags,
// keys and typing, waits on game time and frames, expectations, screenshots, and failures that name
// their line and reason.
#include "engine/ScriptPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using pictavo::testing::MakeBox;

namespace {
// Shows what the keyboard sent: keys pressed, then text typed, "key|text".
struct KeyEcho : Component {
    Text* label = nullptr;
    std::string keys, typed;
    // Both strings keep growing over the frames, so the label shows all input since the scene
    // began. It is rewritten on every update, which is why a script needs a frame between typing
    // and checking the label.
    void Update() override {
        for (const char* k : {"escape", "backspace", "return"})
            if (Engine::Get().GetKeyDown(k)) keys += k;
        typed += Engine::Get().TypedText();
        label->text = keys + "|" + typed;
    }
};

// Logs a line after a while.
struct LateSayer : Component {
    // The line is taken by value so that the suspended routine owns its copy. A reference would
    // dangle, because the caller's temporary string is gone long before the wait ends.
    Routine Say(std::string line, float seconds) {
        co_await WaitForSeconds{seconds};
        Log::Info(line);
    }
};

// The centre is measured from the parent's lower left corner: {100, 40} puts a label in the middle
// of a 200 × 80 button.
Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, Vector2 centre) {
    auto* t = MakeBox(name, parent, centre, {300, 60})->AddComponent<Text>();
    t->text = text;
    return t;
}

Button* AddButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size = {200, 80}) {
    GameObject* o = MakeBox(name, parent, centre, size);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
}

void BuildMenu() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<CanvasScaler>();
    AddLabel(canvas, "Title", "PICTAVO", {300, 1000});
    Button* play = AddButton(canvas, "Play", {300, 800});
    AddLabel(play->gameObject(), "Label", "PLAY", {100, 40});
    // The log line and the scene change are two separate traces of a click. Tests count "Play
    // pressed" to prove that a script did, or did not, get as far as this button.
    play->onClick.Add([] {
        Log::Info("Play pressed");
        Engine::LoadScene("Game");
    });
    GameObject* list = MakeBox("List", canvas, {300, 300}, {600, 400}); // y 100..500
    list->AddComponent<Image>();
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", list);
    // Anchored and pivoted at the top edge, the content rests at anchoredPosition.y 0, and y grows
    // as the list scrolls up. With 1000 units in a 400-unit view it can travel 600.
    content->transform().SetAnchors({0, 1}, {1, 1});
    content->transform().pivot = {0.5f, 1};
    content->transform().sizeDelta = {0, 1000};
    scroll->content = content;
    for (int i = 0; i < 10; ++i) {
        // Item i starts at canvas y 450 - 100 * i. Item1 (350) is in view at once, but behind the
        // settings popup while that is open; Item6 (-150) needs about 300 units of scrolling
        // first.
        Button* item = AddButton(content, "Item" + std::to_string(i), {300, 950.f - 100.f * float(i)});
        item->onClick.Add([i] { Log::Info("Item " + std::to_string(i) + " clicked"); });
    }
    // The settings popup is drawn over everything else.
    GameObject* settings = MakeBox("Settings", canvas, {300, 500}, {400, 400});
    settings->AddComponent<Image>();
    AddButton(settings, "Close", {200, 100})->onClick.Add([settings] { settings->SetActive(false); });
    settings->SetActive(false);
    AddButton(canvas, "Gear", {550, 1020}, {60, 60})->onClick.Add([settings] { settings->SetActive(true); });

    auto* echo = canvas->AddComponent<KeyEcho>();
    // Must be set before the first frame, because KeyEcho::Update writes through label without a
    // null check.
    echo->label = AddLabel(canvas, "Typed", "", {300, 50});
}

// The two Cells have the same name and the same parent, so even their full paths are equal; Tile3
// is the unique counterpart.
void BuildGame() {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* board = MakeBox("Board", canvas, {300, 500}, {400, 400});
    MakeBox("Tile3", board, {50, 50}, {60, 85})->AddComponent<Image>();
    MakeBox("Cell", board, {150, 150}, {60, 85});
    MakeBox("Cell", board, {250, 250}, {60, 85});
}

class Scripts : public pictavo::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterScene("Menu", BuildMenu);
        Engine::RegisterScene("Game", BuildGame);
        Engine::LoadSceneNow("Menu");
        backend.Frame();
    }
    // Drives the player the way a game loop does: a step between frames.
    void Run(ScriptPlayer& player, float dt = HeadlessBackend::kFrame, int maxFrames = 3000) {
        // No frame runs after the step that finishes the script, so elapsed time and frame counts
        // belong to the script alone. maxFrames keeps a script that never ends from hanging the
        // test.
        for (int i = 0; i < maxFrames && !player.Done(); ++i) {
            player.Step();
            if (!player.Done()) backend.Frame(dt);
        }
    }
    // Runs the script to its end and hands back the player for inspection. Failures start with the
    // name "test.pvs", which the failure table relies on.
    ScriptPlayer PlayText(const std::string& script, ScriptPlayer::Options options = {}) {
        ScriptPlayer player(std::move(options));
        player.LoadText(script, "test.pvs");
        Run(player);
        return player;
    }
    static std::string FirstFailure(const ScriptPlayer& p) { return p.Failures().empty() ? "" : p.Failures().front(); }
};
} // namespace

TEST_F(Scripts, PlaysASessionThroughBothScreens) {
    // The test does not create this folder itself; its existence is checked after the run.
    const std::string dir = dataDir + "/shots";
    const ScriptPlayer player = PlayText(R"(# a player opens the settings, closes them, types, and starts playing
expect scene Menu
expect text Canvas/Title "PICTAVO"
expect text Play "PLAY"          # the label inside the button
expect inactive Settings
tap Gear
expect active Canvas/Settings
tap Settings/Close
expect inactive Settings
key escape
type héllo   world
frames 1
expect text Typed "escape|héllo world"
tap Item1
expect log "Item 1 clicked"
tap Play
wait_until scene Game 2
expect log "Play pressed"
expect active Board/Tile3
screenshot board
quit
tap Tile3
)",
                                         {dir});
    EXPECT_FALSE(player.Failed()) << FirstFailure(player);
    EXPECT_TRUE(player.Done());
    EXPECT_TRUE(player.QuitRequested());
    EXPECT_TRUE(backend.platform.quitRequested);
    EXPECT_EQ(backend.platform.screenshots, (std::vector<std::string>{dir + "/board.png"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(player.CurrentLine(), 21);
}

TEST_F(Scripts, WaitsFollowGameTimeAndFramesExactly) {
    ScriptPlayer player;
    player.LoadText("wait 0.5\nframes 3\nwait 0\n");
    const double start = Time::time();
    const int64_t startFrame = Time::frameCount();
    // A step of 0.125 is exact in binary, so no rounding error builds up. The first wait takes 0.5
    // / 0.125 = 4 frames, the second command 3, and "wait 0" none: 7 frames in all.
    Run(player, 0.125f);
    EXPECT_FALSE(player.Failed()) << FirstFailure(player);
    EXPECT_DOUBLE_EQ(Time::time() - start, 0.5 + 3 * 0.125);
    EXPECT_EQ(Time::frameCount() - startFrame, 7);
}

TEST_F(Scripts, WaitUntilLogHoldsForALineLoggedAfterTheWaitBegan) {
    Log::Info("board ready"); // said before the wait: it does not count
    auto* late = GameObject::Create("Late")->AddComponent<LateSayer>();
    late->StartCoroutine(late->Say("board ready", 0.5f));
    ScriptPlayer player;
    player.LoadText("wait_until log \"board ready\" 2\n", "test.pvs");
    const double start = Time::time();
    Run(player);
    EXPECT_FALSE(player.Failed()) << FirstFailure(player);
    // Had the early line counted, the wait would have ended at once and the difference would be
    // near 0. The two frames of tolerance are there because the routine and the player both
    // advance in whole frames.
    EXPECT_NEAR(Time::time() - start, 0.5, 2 * HeadlessBackend::kFrame);
}

TEST_F(Scripts, DragScrollsTheListWithoutClickingAndTapsStillClick) {
    GameObject* content = Engine::Get().SceneRoot()->Find("Canvas/List/Content");
    // The drag begins on a button, which must not take it as a click. The wait lets the list come
    // to rest. Any scroll from 300 to 600 puts the centre of Item6 between y 150 and 450, inside
    // the list's 100..500, so the tap can hit it.
    const ScriptPlayer player = PlayText("drag Item2 0 300 0.3\nwait 2\ntap Item6\n");
    EXPECT_FALSE(player.Failed()) << FirstFailure(player);
    EXPECT_GT(content->transform().anchoredPosition.y, 290);
    EXPECT_EQ(Log::Count("Item 2 clicked"), 0);
    EXPECT_EQ(Log::Count("Item 6 clicked"), 1);
}

TEST_F(Scripts, TapsAtCanvasPointsOnAnyScreenSize) {
    backend.SetScreen({1200, 2134});
    backend.Frame();
    // On this screen a canvas unit is two pixels, so 550, 1020 finds the gear only if it is read
    // as canvas units. "expect absent" holds both for an inactive object and for a name that never
    // existed.
    const ScriptPlayer player = PlayText("tapxy 550 1020\nexpect active Settings\ntap Close\nexpect inactive Settings\n"
                                         "expect absent Settings\nexpect absent NeverMade\n");
    EXPECT_FALSE(player.Failed()) << FirstFailure(player);
}

TEST_F(Scripts, FailuresNameTheLineAndTheReasonAndStopTheScript) {
    struct Case { std::string script; std::string where; std::string reason; };
    const Case cases[] = {
        {"expect scene Game", ":1:", "expected scene 'Game', the scene is 'Menu'"},
        {"\n# nothing\ntap Nowhere", ":3:", "no object 'Nowhere'"},
        {"tap Settings", ":1:", "'Canvas/Settings' is inactive"},
        {"expect text Title \"PICTAVA\"", ":1:", "expected text \"PICTAVA\" on 'Canvas/Title', found \"PICTAVO\""},
        {"expect text Gear \"X\"", ":1:", "'Canvas/Gear' has no Text"},
        {"expect active Settings", ":1:", "expected 'Canvas/Settings' to be active"},
        {"expect inactive Play", ":1:", "expected 'Canvas/Play' to be inactive"},
        {"expect absent Play", ":1:", "expected no active 'Play', found 'Canvas/Play'"},
        {"expect log \"never said\"", ":1:", "no log line contains \"never said\""},
        {"wait_until scene Game 0.5", ":1:", "timed out after 0.5"},
        {"wait_until active Settings 0.25", ":1:", "waiting for active 'Settings'"},
        {"wait_until log \"never said\" 0.25", ":1:", "waiting for log 'never said'"},
    };
    // The cases share one engine and one menu scene. The added "tap Play" must never run: it would
    // log the press and leave the menu that the following cases expect.
    for (const Case& c : cases) {
        const ScriptPlayer player = PlayText(c.script + "\ntap Play\n");
        ASSERT_TRUE(player.Failed()) << c.script;
        EXPECT_TRUE(player.Done());
        EXPECT_NE(FirstFailure(player).find("test.pvs" + c.where), std::string::npos) << FirstFailure(player);
        EXPECT_NE(FirstFailure(player).find(c.reason), std::string::npos) << FirstFailure(player);
        EXPECT_TRUE(Log::Contains(c.reason, LogLevel::Error));
        EXPECT_EQ(Log::Count("Play pressed"), 0) << "nothing runs after a failure";
    }
}

TEST_F(Scripts, NamesMustBeUniqueButPathTailsTellTwinsApart) {
    Engine::LoadSceneNow("Game");
    ScriptPlayer ambiguous = PlayText("tap Cell");
    EXPECT_NE(FirstFailure(ambiguous).find("'Cell' matches 2 objects: Canvas/Board/Cell, Canvas/Board/Cell"), std::string::npos)
        << FirstFailure(ambiguous);
    // Tile3 is found by the end of its path as well as by the full path. It has no Button, and
    // tapping it still counts as success.
    const ScriptPlayer tail = PlayText("expect active Board/Tile3\ntap Canvas/Board/Tile3");
    EXPECT_FALSE(tail.Failed()) << FirstFailure(tail);
}

TEST_F(Scripts, TappingACoveredObjectIsLoggedAndTapsWhatIsOnTop) {
    // Added after the menu was built, the cover lies on top, and at 300 × 120 around the same
    // centre it hides the whole 200 × 80 Play button. An Image alone is enough to take the tap.
    GameObject* cover = MakeBox("Cover", Engine::Get().SceneRoot()->Find("Canvas"), {300, 800}, {300, 120});
    cover->AddComponent<Image>();
    const ScriptPlayer player = PlayText("tap Play");
    EXPECT_FALSE(player.Failed());
    EXPECT_TRUE(Log::Contains("'Canvas/Play' is covered by 'Canvas/Cover'", LogLevel::Warning));
    EXPECT_EQ(Log::Count("Play pressed"), 0);
}

TEST_F(Scripts, ABrokenScriptReportsEveryBadLineAndRunsNothing) {
    ScriptPlayer player;
    // The first line is valid, yet it must not run: one bad line rejects the whole script. The
    // errors are still collected from all lines, in line order.
    EXPECT_FALSE(player.LoadText("tap Play\njump Play\nwait soon\ntype \"unclosed\nframes -2\ntapxy 1\nscreenshot ../escape\nexpect\n", "bad.pvs"));
    EXPECT_TRUE(player.Done());
    const std::vector<std::string> expected = {
        "bad.pvs:2: unknown command 'jump'",
        "bad.pvs:3: 'soon' is not a number",
        "bad.pvs:4: a quote is not closed",
        "bad.pvs:5: 'frames' needs a value of zero or more",
        "bad.pvs:6: 'tapxy' takes 2 arguments",
        "bad.pvs:7: '../escape' is not a plain file name",
        "bad.pvs:8: unknown command 'expect'",
    };
    EXPECT_EQ(player.Failures(), expected);
    // The player is already done, so Run neither steps it nor advances a frame.
    Run(player);
    EXPECT_EQ(Log::Count("Play pressed"), 0);
}

TEST_F(Scripts, ScreenshotsWithoutAFolderAreSkippedAndMissingFilesFail) {
    // With default options there is no screenshot folder. The command is then skipped with a log
    // line, and the script goes on to its next line.
    const ScriptPlayer player = PlayText("screenshot menu\nexpect scene Menu\n");
    EXPECT_FALSE(player.Failed());
    EXPECT_TRUE(backend.platform.screenshots.empty());
    EXPECT_TRUE(Log::Contains("screenshot 'menu' skipped"));

    ScriptPlayer missing;
    EXPECT_FALSE(missing.LoadFile(dataDir + "/nowhere.pvs"));
    EXPECT_TRUE(missing.Failed());
    EXPECT_NE(FirstFailure(missing).find("cannot read the script file"), std::string::npos);

    // Windows line endings must not reach the arguments, or the scene name would be read as "Menu"
    // plus a carriage return and fail to match.
    Files::WriteAtomic(dataDir + "/ok.pvs", "expect scene Menu\r\ntap Gear\r\nexpect active Settings\r\n");
    ScriptPlayer fromFile;
    EXPECT_TRUE(fromFile.LoadFile(dataDir + "/ok.pvs"));
    Run(fromFile);
    EXPECT_FALSE(fromFile.Failed()) << FirstFailure(fromFile);
}
