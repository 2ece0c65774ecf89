#pragma once
// A text label: UTF-8 text in a font, size and colour, aligned in its rectangle, wrapped onto lines
// and optionally shrunk to fit. Pictographs (emoji) are drawn from the emoji font by the backend.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

#include <string>

namespace pictavo {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
public:
    std::string text;
    FontStyle font = FontStyle::Regular;
    float fontSize = 28;     // canvas units
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool shrinkToFit = false; // shrink down to minFontSize when the text does not fit
    float minFontSize = 10;
    float lineSpacing = 1;
    bool raycastTarget = false;

    void Draw(DrawContext& ctx) override;
    bool IsRaycastTarget() const override { return raycastTarget; }

    // The font size actually used and the lines it makes, for the current rectangle.
    struct Layout {
        float fontSize = 0;
        std::vector<std::string> lines;
        float lineHeight = 0;
    };
    Layout ComputeLayout(Renderer& renderer, float pixelsPerUnit) const;
};

} // namespace pictavo
