#include "engine/ui/LinearLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VectorAxis.h"

namespace pictavo {
namespace {

float Preferred(const LayoutElement* e, int axis, float current) {
    const float preferred = e ? (axis == 0 ? e->preferredWidth : e->preferredHeight) : -1;
    const float minimum = e ? (axis == 0 ? e->minWidth : e->minHeight) : -1;
    return std::max({preferred >= 0 ? preferred : current, minimum, 0.f});
}

float Flexible(const LayoutElement* e, int axis) {
    const float f = e ? (axis == 0 ? e->flexibleWidth : e->flexibleHeight) : -1;
    return std::max(f, 0.f);
}
} // namespace

LinearLayoutGroup::Item LinearLayoutGroup::Measure(GameObject* child) const {
    const auto* e = child->GetComponent<LayoutElement>();
    if (e && !e->enabled()) e = nullptr;
    const Vector2 current = child->transform().rect().size();
    const int main = MainAxis(), cross = 1 - main;
    Item item{child, current, 0, false};
    for (int axis : {0, 1})
        if (Controls(axis)) AxisOf(item.size, axis) = Preferred(e, axis, AxisOf(current, axis));
    if (Controls(main)) item.flexMain = Expands(main) ? std::max(1.f, Flexible(e, main)) : Flexible(e, main);
    item.fillCross = Controls(cross) && (Expands(cross) || Flexible(e, cross) > 0);
    return item;
}

std::vector<LinearLayoutGroup::Item>& LinearLayoutGroup::MeasureAll() const {
    const std::vector<GameObject*>& children = ArrangedChildren();
    UpdateChildSizes(children);
    items_.clear();
    for (GameObject* child : children) items_.push_back(Measure(child));
    return items_;
}

float LinearLayoutGroup::ContentMain(const std::vector<Item>& items) const {
    float total = items.empty() ? 0 : spacing * float(items.size() - 1);
    for (const Item& it : items) total += AxisOf(it.size, MainAxis());
    return total;
}

void LinearLayoutGroup::FitOwnSize(const std::vector<Item>& items) {
    const int main = MainAxis(), cross = 1 - main;
    float contentCross = 0;
    for (const Item& it : items) contentCross = std::max(contentCross, AxisOf(it.size, cross));
    const Vector2 pad{padding.Horizontal(), padding.Vertical()};
    if (vertical_ ? fitHeight : fitWidth) SetOwnSize(main, ContentMain(items) + AxisOf(pad, main));
    if (vertical_ ? fitWidth : fitHeight) SetOwnSize(cross, contentCross + AxisOf(pad, cross));
}

void LinearLayoutGroup::UpdateOwnSize() {
    if (fitWidth || fitHeight) FitOwnSize(MeasureAll());
}

void LinearLayoutGroup::LayoutChildren() {
    std::vector<Item>& items = MeasureAll();
    FitOwnSize(items);
    Arrange(items);
}

void LinearLayoutGroup::Arrange(std::vector<Item>& items) const {
    const int main = MainAxis(), cross = 1 - main;
    const Vector2 available = transform().rect().size() - Vector2{padding.Horizontal(), padding.Vertical()};
    float totalFlex = 0;
    for (const Item& it : items) totalFlex += it.flexMain;
    float leftover = AxisOf(available, main) - ContentMain(items);
    if (leftover > 0 && totalFlex > 0) {
        for (Item& it : items) AxisOf(it.size, main) += leftover * it.flexMain / totalFlex;
        leftover = 0;
    }
    const Vector2 alignFraction{HorizontalFraction(childAlignment), VerticalFractionFromTop(childAlignment)};
    float cursor = std::max(0.f, leftover) * AxisOf(alignFraction, main);
    for (Item& it : items) {
        if (it.fillCross) AxisOf(it.size, cross) = AxisOf(available, cross);
        Vector2 offset{padding.left, padding.top};
        AxisOf(offset, main) += cursor;
        AxisOf(offset, cross) += (AxisOf(available, cross) - AxisOf(it.size, cross)) * AxisOf(alignFraction, cross);
        PlaceChild(it.child, offset, it.size);
        cursor += AxisOf(it.size, main) + spacing;
    }
}

} // namespace pictavo
