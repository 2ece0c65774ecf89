#include "engine/local/Toast.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/local/LocalPalette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widgets.h"

#include <deque>
#include <vector>

namespace pictavo {
namespace {

// Shows the queued messages one after the other; the object stays, hidden, between messages.
class ToastView : public Component {
public:
    struct Message {
        std::string text;
        float seconds;
    };
    Text* label = nullptr;
    std::deque<Message> queue;
    float left = 0;

    void Push(Message message) {
        queue.push_back(std::move(message));
        if (queue.size() == 1) ShowFront();
    }
    void Update() override {
        if (queue.empty()) return;
        // A notice stays readable over what opens after it (a rating prompt, an alert, an ad).
        if (gameObject()->parent() && gameObject()->SiblingIndex() + 1 < int(gameObject()->parent()->children().size()))
            gameObject()->SetAsLastSibling();
        KeepClearOfButtons();
        left -= Time::deltaTime();
        if (left > 0) return;
        queue.pop_front();
        if (queue.empty()) gameObject()->SetActive(false);
        else ShowFront();
    }
    bool IsAnimating() const override { return !queue.empty(); }

    static constexpr float kWidth = 540, kHeight = 120;
    static constexpr float kBottom = 150; // above the banner strip (100 units) at the bottom
    static constexpr float kTopMargin = 130; // below a screen's top bar

    void PlaceAt(float bottom) { gameObject()->transform().Place({0.5f, 0}, {0, bottom}, {kWidth, kHeight}, {0.5f, 0}); }

private:
    // The notice must not hide a button a player may want (a share panel's Back button sits low on a
    // short screen), nor a heading (a popup's title, the daily bonus's over the menu at start): it
    // keeps to the bottom where that is clear, else goes under the top bar, to the middle or to the
    // first clear place up from the bottom; where every place covers a heading, the first that
    // covers no button. Checked every frame, as a panel's buttons may come back after the notice
    // (the share capture hides them).
    void KeepClearOfButtons() {
        const float height = Engine::Get().CanvasSize().y;
        std::vector<float> spots{kBottom, height - kTopMargin - kHeight, (height - kHeight) / 2};
        for (float y = kBottom + 40; y + kHeight < height - kTopMargin; y += 40) spots.push_back(y);
        for (bool headingsToo : {true, false}) {
            for (float bottom : spots) {
                if (CoversAButton(bottom) || (headingsToo && CoversAHeading(bottom))) continue;
                if (gameObject()->transform().anchoredPosition.y != bottom) PlaceAt(bottom);
                return;
            }
        }
    }
    Rect StripAt(float bottom) const { return {(Engine::Get().CanvasSize().x - kWidth) / 2, bottom, kWidth, kHeight}; }
    // A heading: a label of kHeadingSize or more with words in it, on screen.
    static constexpr float kHeadingSize = 30;
    bool CoversAHeading(float bottom) const {
        const Rect strip = StripAt(bottom);
        bool covers = false;
        Engine::Get().ForEachActive([&](GameObject* go) {
            if (covers || go == gameObject() || go->parent() == gameObject()) return;
            const auto* label = go->GetComponent<Text>();
            if (!label || !label->enabled() || label->fontSize < kHeadingSize || label->text.empty()) return;
            const Rect covered = strip.Intersect(go->transform().VisualRect());
            covers = covered.width * covered.height > 0;
        });
        return covers;
    }
    bool CoversAButton(float bottom) const {
        const Rect strip = StripAt(bottom);
        bool covers = false;
        Engine::Get().ForEachActive([&](GameObject* go) {
            if (covers || go == gameObject()) return;
            const auto* button = go->GetComponent<Button>();
            if (!button || !button->enabled() || !button->interactable) return;
            // A button wider than the strip all round (a popup's backdrop that closes it) stays
            // tappable around the strip; it rules no place out.
            const Rect area = go->transform().VisualRect();
            const Rect covered = strip.Intersect(area);
            // A button under a popup's backdrop is out of reach anyway: only one a tap finds counts.
            covers = covered.width * covered.height > 0 && covered != strip && Engine::Get().TapReaches(go);
        });
        return covers;
    }

    void ShowFront() {
        gameObject()->SetActive(true);
        gameObject()->SetAsLastSibling();
        KeepClearOfButtons();
        label->text = queue.front().text;
        left = queue.front().seconds;
    }
};

Weak<ToastView> gView;

ToastView* View() {
    if (auto* view = gView.get(); view && !view->gameObject()->IsDestroyed()) return view;
    auto* root = GameObject::Create("Toast", Engine::Get().PersistentRoot());
    auto* view = root->AddComponent<ToastView>();
    view->PlaceAt(ToastView::kBottom);
    auto* card = ui::Card(root, "Card", {540, 120}, local::colors::Ink.WithAlpha(0.92f));
    card->transform().Stretch();
    card->raycastTarget = false;
    view->label = ui::Label(root, "Text", "", 24, Color::White(), FontStyle::Regular);
    view->label->transform().Stretch(24, 12, 24, 12);
    gView.Reset(view);
    return view;
}
} // namespace

void Toast::Show(const std::string& text, float seconds) {
    Log::Info("Toast: " + text);
    View()->Push({text, seconds});
}

std::string Toast::Current() {
    auto* view = gView.get();
    return view && !view->queue.empty() && !view->gameObject()->IsDestroyed() ? view->queue.front().text : "";
}

int Toast::Queued() {
    auto* view = gView.get();
    return view && !view->queue.empty() ? int(view->queue.size()) - 1 : 0;
}

} // namespace pictavo
