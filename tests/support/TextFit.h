#pragma once
// Checks a screen's labels at the player's largest text size against the same screen as designed:
// every label's lines lie inside its rectangle, and no label runs into another label or a picture
// (an icon, a badge) that it was clear of at 100 %.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pictavo::testing {

struct PlacedLabel {
    Text* text;
    Rect lines; // canvas units, y up: where its lines are drawn
    bool fits;
    float fontSize; // canvas units, as drawn (a popup scaled to fit the screen included)
};

inline bool Within(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The labels drawn now under `root` (everywhere when null), with where their lines land at the
// current text size.
inline std::vector<PlacedLabel> LabelsShown(Renderer& renderer, const GameObject* root) {
    std::vector<PlacedLabel> out;
    const float canvasScale = Engine::Get().CanvasScale();
    Engine::Get().ForEachActive([&](GameObject* o) {
        Text* t = o->GetComponent<Text>();
        if (!t || !t->enabled() || !o->activeInHierarchy() || t->text.empty() || t->color.a <= 0.01f) return;
        if (root && !Within(o, root)) return;
        const VisualTransform visual = o->transform().Visual();
        const Rect box = visual.Apply(o->transform().rect());
        if (box.width <= 0 || box.height <= 0 || visual.scale <= 0) return;
        const Text::Layout layout = t->ComputeLayout(renderer, canvasScale * visual.scale);
        float widest = 0;
        for (float w : layout.widths) widest = std::max(widest, w / canvasScale);
        const float block = layout.BlockHeight(t->lineSpacing) / canvasScale;
        const float left = box.x + (box.width - widest) * HorizontalFraction(t->alignment);
        const float top = box.y + box.height - (box.height - block) * VerticalFractionFromTop(t->alignment);
        out.push_back({t, Rect{left, top - block, widest, block}, layout.fits, layout.fontSize * visual.scale});
    });
    return out;
}

struct PlacedPicture {
    Image* image;
    Rect rect;
};

// The pictures drawn now under `root` (everywhere when null).
// A picture floating over the layout (a pointer at a tile, a glow behind a cell) is meant to lie
// over what is under it.
inline bool Floats(const GameObject* o) {
    for (; o; o = o->parent())
        if (const auto* e = o->GetComponent<LayoutElement>(); e && e->ignoreLayout) return true;
    return false;
}

inline std::vector<PlacedPicture> PicturesShown(const GameObject* root) {
    std::vector<PlacedPicture> out;
    Engine::Get().ForEachActive([&](GameObject* o) {
        Image* image = o->GetComponent<Image>();
        if (!image || !image->enabled() || !o->activeInHierarchy() || image->color.a <= 0.01f) return;
        if ((root && !Within(o, root)) || Floats(o)) return;
        const Rect rect = o->transform().VisualRect();
        if (rect.width > 0 && rect.height > 0) out.push_back({image, rect});
    });
    return out;
}

inline bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouch = 0.5f; // lines that only touch do not overlap
    return a.x + kTouch < b.x + b.width && b.x + kTouch < a.x + a.width && a.y + kTouch < b.y + b.height &&
           b.y + kTouch < a.y + a.height;
}

// Lays the screen out at 100 % and at `scale`, and reports every label that is not drawn `scale`
// times as large as at 100 % (within the half unit a shrinking label steps by), every label that
// overflows its box at `scale` and every pair that overlaps only at `scale`. A popup or a screen over another is checked
// on its own (`root`): what lies under its opaque card is not seen. Leaves the text size at `scale`.
inline void ExpectLabelsFitAt(Renderer& renderer, float scale, const std::string& screen,
                              const GameObject* root = nullptr) {
    // The boxes that grow with the text are laid out again at each size (twice: a screen that fits
    // its popups to it reads their sizes before they have grown).
    const auto layOut = [] {
        Engine::Get().Layout();
        Engine::Get().Layout();
    };
    Text::SetScale(1);
    layOut();
    const std::vector<PlacedLabel> designed = LabelsShown(renderer, root);
    const std::vector<PlacedPicture> designedPictures = PicturesShown(root);
    Text::SetScale(scale);
    layOut();
    const std::vector<PlacedLabel> grown = LabelsShown(renderer, root);
    const std::vector<PlacedPicture> grownPictures = PicturesShown(root);
    ASSERT_EQ(designed.size(), grown.size()) << screen;
    ASSERT_EQ(designedPictures.size(), grownPictures.size()) << screen;
    ASSERT_FALSE(grown.empty()) << screen << ": no label shown";
    constexpr float kRounding = 0.5f; // a shrinking label tries sizes half a unit apart
    for (size_t i = 0; i < grown.size(); ++i) {
        if (!grown[i].text->followsTextSize) continue; // a piece of the puzzle, sized with its box
        EXPECT_GE(grown[i].fontSize, designed[i].fontSize * scale - kRounding)
            << screen << ": \"" << grown[i].text->text << "\" (" << grown[i].text->gameObject()->Path() << ") is drawn at "
            << grown[i].fontSize << ", not " << scale << " times its " << designed[i].fontSize;
    }
    for (const PlacedLabel& label : grown)
        EXPECT_TRUE(label.fits) << screen << ": \"" << label.text->text << "\" (" << label.text->gameObject()->Path()
                                << ") overflows its box";
    for (size_t i = 0; i < grown.size(); ++i)
        for (size_t j = i + 1; j < grown.size(); ++j)
            if (Overlap(grown[i].lines, grown[j].lines) && !Overlap(designed[i].lines, designed[j].lines))
                ADD_FAILURE() << screen << ": \"" << grown[i].text->text << "\" (" << grown[i].text->gameObject()->Path()
                              << ") runs into \"" << grown[j].text->text << "\" ("
                              << grown[j].text->gameObject()->Path() << ")";
    for (size_t i = 0; i < grown.size(); ++i)
        for (size_t p = 0; p < grownPictures.size(); ++p)
            if (Overlap(grown[i].lines, grownPictures[p].rect) && !Overlap(designed[i].lines, designedPictures[p].rect))
                ADD_FAILURE() << screen << ": \"" << grown[i].text->text << "\" (" << grown[i].text->gameObject()->Path()
                              << ") runs into the picture " << grownPictures[p].image->gameObject()->Path();
}

} // namespace pictavo::testing
