#include "engine/ui/KeyboardFocus.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace pictavo {
namespace {
constexpr float kInvisible = 0.01f; // a group alpha below this is not seen, so not focused
constexpr Rect kAnywhere{-1e9f, -1e9f, 2e9f, 2e9f};

struct Placed {
    Button* button;
    Rect rect;
};

// The usable buttons under `o` that the player can see: drawn (not faded out), and not clipped out
// of view. An entry scrolled away counts: the ring scrolls it into view (Reveal).
void Collect(GameObject* o, float alpha, const Rect& view, std::vector<Placed>& out) {
    if (!o->activeSelf() || o->IsDestroyed()) return;
    alpha *= o->transform().alpha;
    if (alpha <= kInvisible) return;
    const Rect rect = o->transform().VisualRect();
    Rect inner = view;
    for (const auto& c : o->components()) {
        if (!c->enabled()) continue;
        if (auto* button = dynamic_cast<Button*>(c.get());
            button && button->interactable && button->isActiveAndEnabled()) {
            const Rect seen = rect.Intersect(view);
            if (seen.width > 0 && seen.height > 0) out.push_back({button, rect});
        }
        if (dynamic_cast<ScrollRect*>(c.get())) inner = kAnywhere; // scrolled away, even off the screen
        else if (c->ClipsChildren()) inner = inner.Intersect(rect);
    }
    for (size_t i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), alpha, inner, out);
}

float Top(const Rect& r) { return r.y + r.height; }

// Rows from the top (canvas y grows upwards), each from the left. A button joins the row of the
// highest button not yet placed when its centre lies within that button's height.
std::vector<Button*> ReadingOrder(std::vector<Placed> items) {
    std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) { return Top(a.rect) > Top(b.rect); });
    std::vector<Button*> ordered;
    for (size_t start = 0; start < items.size();) {
        const Rect& first = items[start].rect;
        size_t end = start + 1;
        while (end < items.size() && items[end].rect.y + items[end].rect.height / 2 > first.y) ++end;
        std::stable_sort(items.begin() + long(start), items.begin() + long(end),
                         [](const Placed& a, const Placed& b) { return a.rect.x < b.rect.x; });
        for (size_t i = start; i < end; ++i) ordered.push_back(items[i].button);
        start = end;
    }
    return ordered;
}

void Band(DrawContext& ctx, const Rect& inside, float width, Color color) {
    const Rect outer{inside.x - width, inside.y - width, inside.width + 2 * width, inside.height + 2 * width};
    const Rect sides[] = {
        {outer.x, outer.y, outer.width, width},                          // bottom
        {outer.x, inside.y + inside.height, outer.width, width},         // top
        {outer.x, inside.y, width, inside.height},                       // left
        {inside.x + inside.width, inside.y, width, inside.height},       // right
    };
    for (const Rect& side : sides) ctx.renderer.FillRect(ctx.ToPixels(side), color);
}

Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

float AlphaAbove(const GameObject* o) {
    float alpha = 1;
    for (const GameObject* p = o->parent(); p; p = p->parent()) alpha *= p->transform().alpha;
    return alpha;
}

size_t IndexOf(const std::vector<Button*>& list, const Button* button) {
    return size_t(std::find(list.begin(), list.end(), button) - list.begin());
}

// The ring on an entry of a scroll view scrolls the entry into the view.
void Reveal(Button* button) {
    if (!button) return;
    for (GameObject* o = button->gameObject()->parent(); o; o = o->parent())
        if (auto* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
            scroll->ScrollIntoView(button->transform().VisualRect());
            return;
        }
}
} // namespace

FocusScope* KeyboardFocus::TopScope() {
    FocusScope* top = nullptr;
    // Tree order is drawing order: the last scope shown lies on top.
    Engine::Get().ForEachActive([&](GameObject* o) {
        if (auto* scope = o->GetComponent<FocusScope>(); scope && scope->enabled()) top = scope;
    });
    return top;
}

std::vector<Button*> KeyboardFocus::Candidates() {
    Engine& engine = Engine::Get();
    const Vector2 canvas = engine.CanvasSize();
    const Rect view{0, 0, canvas.x, canvas.y};
    std::vector<Placed> found;
    if (FocusScope* scope = TopScope()) {
        Collect(scope->gameObject(), AlphaAbove(scope->gameObject()), view, found);
    } else {
        for (GameObject* root : {engine.SceneRoot(), engine.PersistentRoot()})
            for (size_t i = 0; i < root->childCount(); ++i) Collect(root->GetChild(i), 1, view, found);
    }
    return ReadingOrder(std::move(found));
}

bool KeyboardFocus::Usable(const Button* button) {
    return button && button->interactable && button->isActiveAndEnabled();
}

void KeyboardFocus::HandleKeys(const std::vector<std::string>& keys) {
    // One press (Enter or Escape) a frame: a second one in the same frame would land on a button
    // whose click has not taken effect yet (a continue already loading the next scene).
    bool pressed = false;
    for (const std::string& key : keys) {
        if (key == kNext) Move(+1);
        else if (key == kPrevious) Move(-1);
        else if (key == "right") MoveToward({1, 0});
        else if (key == "left") MoveToward({-1, 0});
        else if (key == "up") MoveToward({0, 1}); // canvas y grows upwards
        else if (key == "down") MoveToward({0, -1});
        else if ((key == "return" || key == "escape" || key == kBack) && !pressed) {
            pressed = true;
            if (key == "return") Press();
            else if (key == kBack) GoBack();
            else Cancel();
        } else if (key == kBack) {
            // Not lost (in the browser a press that does nothing lets the next leave the game): the
            // next frame takes it, on the screen this frame's press leads to.
            Engine::Get().KeyDown(kBack);
        }
    }
}

void KeyboardFocus::Move(int step) {
    const std::vector<Button*> buttons = Candidates();
    if (buttons.empty()) {
        focused_.Reset(nullptr);
        return;
    }
    const size_t n = buttons.size();
    size_t at = IndexOf(buttons, focused_.get());
    if (ringShown_ && at < n) {
        at = size_t((int(at) + step + int(n)) % int(n));
    } else if (at >= n) {
        // Where the ring starts: the scope's primary button, or the first (or last) in order.
        FocusScope* scope = TopScope();
        at = scope ? IndexOf(buttons, scope->primary.get()) : n;
        if (at >= n) at = step > 0 ? 0 : n - 1;
    }
    focused_.Reset(buttons[at]);
    ringShown_ = true;
    Reveal(buttons[at]);
}

// The nearest button whose centre lies that way, within 60 degrees or so of the arrow; the distance
// across the arrow counts twice, so the button straight ahead wins over one off to the side. With no
// ring yet, the arrow shows it where Tab would.
void KeyboardFocus::MoveToward(Vector2 direction) {
    const std::vector<Button*> buttons = Candidates();
    Button* from = focused_.get();
    if (!ringShown_ || IndexOf(buttons, from) >= buttons.size()) {
        Move(direction.x + direction.y > 0 ? -1 : +1);
        return;
    }
    const Vector2 start = from->transform().VisualRect().center();
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : buttons) {
        if (b == from) continue;
        const Vector2 d = b->transform().VisualRect().center() - start;
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        if (along <= 1 || across > 2 * along) continue;
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (!best) return;
    focused_.Reset(best);
    Reveal(best);
}

Button* KeyboardFocus::Nearest(const std::vector<Button*>& buttons, Vector2 centre) {
    Button* best = nullptr;
    float bestDistance = 0;
    for (Button* b : buttons) {
        const Vector2 d = b->transform().VisualRect().center() - centre;
        const float distance = d.x * d.x + d.y * d.y;
        if (!best || distance < bestDistance) {
            best = b;
            bestDistance = distance;
        }
    }
    return best;
}

void KeyboardFocus::Press() {
    if (RingShown()) {
        const std::vector<Button*> buttons = Candidates();
        if (IndexOf(buttons, focused_.get()) < buttons.size()) {
            focused_.get()->Click();
            return;
        }
    }
    FocusScope* scope = TopScope();
    if (scope && Usable(scope->primary.get())) scope->primary.get()->Click();
}

void KeyboardFocus::Cancel() {
    FocusScope* scope = TopScope();
    if (scope && Usable(scope->cancel.get())) scope->cancel.get()->Click();
}

Button* KeyboardFocus::BackTarget() {
    if (FocusScope* scope = TopScope()) return scope->back.get() ? scope->back.get() : scope->cancel.get();
    Button* found = nullptr;
    Engine::Get().ForEachActive([&](GameObject* o) {
        if (auto* marker = o->GetComponent<ScreenBack>(); marker && marker->enabled()) found = o->GetComponent<Button>();
    });
    return found;
}

// A popup's button as Escape presses it; the screen's Back only where a tap would reach it, as
// letters typed for the board are.
void KeyboardFocus::GoBack() {
    Button* target = BackTarget();
    if (!Usable(target)) return;
    if (!TopScope() && !Engine::Get().TapReaches(target->gameObject())) return;
    target->Click();
}

void KeyboardFocus::Refresh() {
    if (!ringShown_) return;
    const std::vector<Button*> buttons = Candidates();
    FocusScope* scope = TopScope();
    if (IndexOf(buttons, focused_.get()) < buttons.size()) {
        lastRect_ = focused_.get()->transform().VisualRect();
        lastScope_.Reset(scope);
        lastHadScope_ = scope != nullptr;
        return;
    }
    // A popup that closes gives the ring back to the button it had before the popup opened (popups
    // open over popups, so the covered buttons are kept as a stack).
    for (size_t i = covered_.size(); i-- > 0;) {
        if (IndexOf(buttons, covered_[i].get()) >= buttons.size()) continue;
        focused_.Reset(covered_[i].get());
        covered_.resize(i);
        return;
    }
    // The same screen, its button gone (a tile played, a hint used up): the ring stays where the
    // player was, on the button nearest it, so the next Enter plays on.
    const bool sameScreen = lastRect_.width > 0 && scope == lastScope_.get() && lastHadScope_ == (scope != nullptr);
    if (sameScreen && !buttons.empty()) {
        focused_.Reset(Nearest(buttons, lastRect_.center()));
        lastRect_ = focused_.get()->transform().VisualRect();
        return;
    }
    if (Button* covered = focused_.get()) {
        if (covered_.size() == kMaxCovered) covered_.erase(covered_.begin());
        covered_.emplace_back(covered);
    }
    Button* primary = scope ? scope->primary.get() : nullptr;
    if (IndexOf(buttons, primary) < buttons.size()) focused_.Reset(primary);
    else focused_.Reset(buttons.empty() ? nullptr : buttons.front());
    lastScope_.Reset(scope);
    lastHadScope_ = scope != nullptr;
    lastRect_ = focused_.get() ? focused_.get()->transform().VisualRect() : Rect{};
    Reveal(focused_.get());
}

Rect KeyboardFocus::RingRect() const {
    if (!RingShown()) return {};
    return Grown(focused_.get()->transform().VisualRect(), kRingGap + kRingWidth + kEdgeWidth);
}

void KeyboardFocus::Draw(DrawContext& ctx) const {
    if (!RingShown()) return;
    const Rect button = focused_.get()->transform().VisualRect();
    Band(ctx, Grown(button, kRingGap - kEdgeWidth), kEdgeWidth, kEdgeColor);
    Band(ctx, Grown(button, kRingGap), kRingWidth, kRingColor);
    Band(ctx, Grown(button, kRingGap + kRingWidth), kEdgeWidth, kEdgeColor);
}

void KeyboardFocus::Reset() {
    focused_.Reset(nullptr);
    covered_.clear();
    ringShown_ = false;
    lastRect_ = {};
    lastScope_.Reset(nullptr);
    lastHadScope_ = false;
}

} // namespace pictavo
