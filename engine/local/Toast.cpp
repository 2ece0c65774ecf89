#include "engine/local/Toast.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/local/LocalWidgets.h"

#include <deque>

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
        left -= Time::deltaTime();
        if (left > 0) return;
        queue.pop_front();
        if (queue.empty()) gameObject()->SetActive(false);
        else ShowFront();
    }
    bool IsAnimating() const override { return !queue.empty(); }

private:
    void ShowFront() {
        gameObject()->SetActive(true);
        gameObject()->SetAsLastSibling();
        label->text = queue.front().text;
        left = queue.front().seconds;
    }
};

Weak<ToastView> gView;

ToastView* View() {
    if (auto* view = gView.get(); view && !view->gameObject()->IsDestroyed()) return view;
    auto* root = GameObject::Create("Toast", Engine::Get().PersistentRoot());
    // Above the banner strip (100 units) at the bottom.
    root->transform().Place({0.5f, 0}, {0, 150}, {540, 120}, {0.5f, 0});
    auto* view = root->AddComponent<ToastView>();
    auto* card = local::Card(root, "Card", {540, 120}, local::colors::Ink.WithAlpha(0.92f));
    card->transform().Stretch();
    card->raycastTarget = false;
    view->label = local::Label(root, "Text", "", 24, Color::White());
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
