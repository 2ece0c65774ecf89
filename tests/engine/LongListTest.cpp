// A long list in a scroll view, and the frame loop that only visits what has work each frame: a row
// scrolled away and back is laid out, drawn and tapped as before; what still runs off screen (a
// tween, a staged routine, an Update) keeps running; the order of the calls follows the tree.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

#include <algorithm>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
constexpr int kRows = 200;
constexpr float kRowHeight = 100;

// Viewport: canvas x 0..600, y 200..600, so four rows show. The rows are stacked by a vertical group
// that fits the content to them; each row is a button with an image and a label "Row i".
class LongList : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        view = MakeBox("view", nullptr, {300, 400}, {600, 400});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->inertia = false;
        content = GameObject::Create("content", view);
        content->transform().SetAnchors({0, 1}, {1, 1});
        content->transform().pivot = {0.5f, 1};
        content->transform().sizeDelta = {0, 0};
        auto* group = content->AddComponent<VerticalLayoutGroup>();
        group->fitHeight = true;
        scroll->content = content;
        for (int i = 0; i < kRows; ++i) {
            GameObject* row = GameObject::Create("row" + std::to_string(i), content);
            row->transform().sizeDelta = {600, kRowHeight};
            row->transform().holdsSubtree = true; // as a list entry's template says
            row->AddComponent<Image>();
            row->AddComponent<Button>()->onClick.Add([this, i] { clicked.push_back(i); });
            GameObject* label = GameObject::Create("label", row);
            label->transform().Stretch();
            label->AddComponent<Text>()->text = "Row " + std::to_string(i);
        }
        backend.Frame();
    }
    GameObject* Row(int i) const { return content->GetChild(size_t(i)); }
    // The drawn text call of a label, if it was drawn.
    const HeadlessRenderer::DrawCall* DrawnText(const std::string& text) {
        for (const auto& call : backend.renderer.calls)
            if (call.kind == HeadlessRenderer::DrawCall::Text && call.what == text) return &call;
        return nullptr;
    }
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(LongList, ARowScrolledAwayAndBackIsLaidOutDrawnAndTappedAsBefore) {
    backend.Draw();
    const HeadlessRenderer::DrawCall* before = DrawnText("Row 2");
    ASSERT_TRUE(before);
    const Rect drawnBefore = before->rect;
    const Rect rowBefore = Row(2)->transform().VisualRect();
    EXPECT_FLOAT_EQ(rowBefore.y, 600 - 3 * kRowHeight); // the third row from the top

    scroll->SetVerticalNormalizedPosition(0); // the bottom of the list
    backend.Frames(3);
    backend.Draw();
    EXPECT_FALSE(DrawnText("Row 2"));
    EXPECT_TRUE(DrawnText("Row " + std::to_string(kRows - 1)));

    // While it is away its label changes and a row is added above it: the layout follows both.
    Row(2)->Find("label")->GetComponent<Text>()->text = "Row two";
    GameObject* added = GameObject::Create("added", content);
    added->transform().sizeDelta = {600, kRowHeight};
    added->SetSiblingIndex(0);
    backend.Frame();

    scroll->SetVerticalNormalizedPosition(1); // back to the top
    backend.Frames(3);
    backend.Draw();
    EXPECT_FALSE(DrawnText("Row 2"));
    const HeadlessRenderer::DrawCall* after = DrawnText("Row two");
    ASSERT_TRUE(after);
    EXPECT_FLOAT_EQ(Row(3)->transform().VisualRect().y, rowBefore.y - kRowHeight); // one row lower
    EXPECT_FLOAT_EQ(after->rect.y, drawnBefore.y + kRowHeight * Engine::Get().CanvasScale());

    TapAt(backend, CentreOf(Row(3)));
    EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST_F(LongList, ATweenAndARoutineOnARowOffScreenStillRunToTheirEnd) {
    scroll->SetVerticalNormalizedPosition(1);
    backend.Frame();
    GameObject* far = Row(kRows - 1);
    ASSERT_LT(far->transform().VisualRect().max().y, 200.f) << "the row is out of view";
    bool tweenDone = false;
    Tween::AlphaTo(far, 0.25f, 0.5f, Ease::Linear, [&] { tweenDone = true; });
    int steps = 0;
    // The image has no per-frame work of its own: only its routine makes the loop visit it.
    far->GetComponent<Image>()->StartCoroutine([](int& counter) -> Routine {
        for (int i = 0; i < 3; ++i) {
            ++counter;
            co_await WaitForSeconds{0.1f};
        }
        ++counter;
    }(steps));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(Engine::Get().IsIdle());
    backend.Seconds(1);
    EXPECT_TRUE(tweenDone);
    EXPECT_FLOAT_EQ(far->transform().alpha, 0.25f);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(Engine::Get().IsIdle());
}

// What is drawn and what a tap hits, at one scroll position.
struct Seen {
    std::vector<std::string> drawn;
    std::vector<GameObject*> hit;
    bool operator==(const Seen&) const = default;
};

TEST_F(LongList, RowsOutOfViewAreSkippedWithoutChangingWhatIsDrawnOrHit) {
    auto look = [&] {
        backend.Draw();
        Seen seen;
        for (const auto& call : backend.renderer.calls)
            seen.drawn.push_back(call.what + " " + std::to_string(call.rect.x) + "," + std::to_string(call.rect.y) + " " +
                                 std::to_string(call.clipDepth));
        for (float y = 0; y <= Engine::Get().CanvasSize().y; y += 37)
            for (float x = 5; x < 600; x += 150) seen.hit.push_back(Engine::Get().Raycast(CanvasToPixels({x, y})));
        return seen;
    };
    // A row half scaled up about its pivot, so the walk's mapping is checked too.
    Row(3)->transform().localScale = 1.5f;
    for (const float position : {1.f, 0.985f, 0.5f, 0.f}) {
        scroll->SetVerticalNormalizedPosition(position);
        backend.Frame();
        const Seen skipping = look();
        for (int i = 0; i < kRows; ++i) Row(i)->transform().holdsSubtree = false;
        const Seen walkingAll = look();
        for (int i = 0; i < kRows; ++i) Row(i)->transform().holdsSubtree = true;
        EXPECT_EQ(skipping, walkingAll) << "at " << position;
        EXPECT_FALSE(skipping.drawn.empty());
    }
}

// Records its Update, each frame, under its name.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Update() override { log_.push_back(name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// A class below one that has an Update is still updated through it.
class DerivedRecorder : public Recorder {
public:
    using Recorder::Recorder;
};

TEST_F(LongList, UpdatesRunInTreeOrderAndFollowTheTreeAsItChanges) {
    std::vector<std::string> log;
    GameObject* a = GameObject::Create("a", Row(kRows - 1)); // off screen
    a->AddComponent<Recorder>(log, "a");
    GameObject* b = GameObject::Create("b", Row(0));
    b->AddComponent<DerivedRecorder>(log, "b");
    backend.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

    log.clear();
    Row(kRows - 1)->SetSiblingIndex(0); // a's row goes first
    backend.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    log.clear();
    b->SetActive(false);
    backend.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));

    log.clear();
    b->SetActive(true);
    a->GetComponent<Recorder>()->SetEnabled(false);
    backend.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));

    log.clear();
    GameObject::Destroy(b);
    backend.Frames(2);
    EXPECT_TRUE(log.empty()) << "destroyed: not updated again";
}

TEST_F(LongList, AButtonRetargetedLaterTintsItsNewImageAtOnce) {
    auto* button = Row(0)->GetComponent<Button>();
    Image* label = Row(0)->Find("label")->AddComponent<Image>();
    backend.Frames(2);
    button->targetGraphic = label;
    button->interactable = false;
    EXPECT_EQ(label->EffectiveColor(), button->disabledColor);
    EXPECT_EQ(Row(0)->GetComponent<Image>()->EffectiveColor(), Color::White());
}
} // namespace
