#include "engine/ui/Text.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pictavo {
namespace {
constexpr float kEpsilon = 0.01f;
constexpr float kShrinkStep = 0.5f; // canvas units between the sizes tried when shrinking
float g_scale = 1;              // the player's text size, for every label

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// True when `c` belongs to the same visible character as what precedes it (emoji sequences,
// skin tones, variation selectors, combining accents, keycaps, tags).
bool Continues(char32_t previous, char32_t c) {
    return previous == 0x200D || c == 0x200D || c == 0xFE0F || c == 0xFE0E || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0x0300 && c <= 0x036F) || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

// The word split into visible characters, so a long word never breaks inside one.
std::vector<std::string> Clusters(std::string_view utf8) {
    std::vector<std::u32string> clusters;
    char32_t previous = 0;
    for (char32_t c : text::ToU32(utf8)) {
        const bool flagPair = IsRegionalIndicator(c) && clusters.size() && clusters.back().size() == 1 &&
                              IsRegionalIndicator(clusters.back()[0]);
        if (clusters.empty() || !(Continues(previous, c) || flagPair)) clusters.emplace_back();
        clusters.back().push_back(c);
        previous = c;
    }
    std::vector<std::string> out;
    for (const auto& c : clusters) out.push_back(text::ToUtf8(c));
    return out;
}

// A line's width in pixels; with letter spacing, the characters one by one plus the gaps between them
// (as Draw places them).
float LineWidth(Renderer& renderer, FontStyle font, float px, float spacingPx, std::string_view line) {
    if (spacingPx == 0) return renderer.MeasureText(font, px, line);
    const std::vector<std::string> clusters = Clusters(line);
    float width = 0;
    for (const std::string& cluster : clusters) width += renderer.MeasureText(font, px, cluster);
    return clusters.empty() ? 0 : width + spacingPx * float(clusters.size() - 1);
}

// Greedy line filling at one font size.
struct LineBreaker {
    Renderer& renderer;
    FontStyle font;
    float px;
    float spacingPx;
    float maxWidth;
    bool breakWords; // else a word wider than the line stays whole and runs past it
    std::vector<std::string> lines;
    bool brokeWord = false;

    float Width(std::string_view s) const { return LineWidth(renderer, font, px, spacingPx, s); }

    void Paragraph(std::string_view paragraph) {
        std::string current;
        size_t start = 0;
        while (start <= paragraph.size()) {
            const size_t space = std::min(paragraph.find(' ', start), paragraph.size());
            const std::string_view word = paragraph.substr(start, space - start);
            start = space + 1;
            if (word.empty()) continue;
            AddWord(word, current);
        }
        lines.push_back(current);
    }

    void AddWord(std::string_view word, std::string& current) {
        const std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        if (Width(candidate) <= maxWidth + kEpsilon) {
            current = candidate;
            return;
        }
        if (!current.empty()) lines.push_back(current);
        current = std::string(word);
        if (breakWords && Width(current) > maxWidth + kEpsilon) BreakWord(current);
    }

    // Splits an over-long word between characters; the last piece stays open for the next word.
    void BreakWord(std::string& current) {
        brokeWord = true;
        std::string piece;
        for (const std::string& cluster : Clusters(current)) {
            if (!piece.empty() && Width(piece + cluster) > maxWidth + kEpsilon) {
                lines.push_back(piece);
                piece.clear();
            }
            piece += cluster;
        }
        current = piece;
    }
};
} // namespace

float Text::Layout::BlockHeight(float spacing) const {
    if (lines.empty()) return 0;
    return lineHeight + lineHeight * spacing * float(lines.size() - 1);
}

Text::Layout Text::LayoutAtSize(Renderer& renderer, float sizeUnits, float pixelsPerUnit, Vector2 boxPx,
                               bool breakWords) const {
    Layout layout;
    layout.fontSize = sizeUnits;
    layout.fontPx = sizeUnits * pixelsPerUnit;
    layout.lineHeight = renderer.LineHeight(font, layout.fontPx);
    if (text.empty()) return layout;
    const float spacingPx = letterSpacing * layout.fontPx;
    LineBreaker breaker{renderer, font, layout.fontPx, spacingPx, wrap ? boxPx.x : std::numeric_limits<float>::infinity(),
                        breakWords, {}};
    std::string_view rest = text;
    while (true) {
        const size_t newline = rest.find('\n');
        std::string_view paragraph = rest.substr(0, newline);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        breaker.Paragraph(paragraph);
        if (newline == std::string_view::npos) break;
        rest = rest.substr(newline + 1);
    }
    layout.lines = std::move(breaker.lines);
    layout.fits = !breaker.brokeWord && layout.BlockHeight(lineSpacing) <= boxPx.y + kEpsilon;
    for (const auto& line : layout.lines) {
        layout.widths.push_back(LineWidth(renderer, font, layout.fontPx, spacingPx, line));
        if (layout.widths.back() > boxPx.x + kEpsilon) layout.fits = false;
    }
    return layout;
}

bool Text::CacheHolds(const Renderer& renderer, float pixelsPerUnit, Vector2 box) const {
    // Field by field, so a frame that changes nothing copies no text.
    const CacheKey& k = cacheKey_;
    return cached_ && k.renderer == &renderer && k.pixelsPerUnit == pixelsPerUnit && k.box == box && k.font == font &&
           k.fontSize == fontSize && k.minFontSize == minFontSize && k.lineSpacing == lineSpacing &&
           k.letterSpacing == letterSpacing && k.scale == g_scale && k.wrap == wrap && k.shrink == shrinkToFit &&
           k.follows == followsTextSize && k.text == text;
}

Text::Layout Text::ComputeLayout(Renderer& renderer, float pixelsPerUnit) const { return CurrentLayout(renderer, pixelsPerUnit); }

void Text::SetScale(float scale) { g_scale = std::isfinite(scale) ? std::max(1.f, scale) : 1.f; }
float Text::Scale() { return g_scale; }

Text::Layout Text::Shrunk(Renderer& renderer, float pixelsPerUnit, Vector2 box, float largest, float smallest,
                         bool breakWords) const {
    // Binary search over sizes kShrinkStep apart: the largest that fits (fitting grows as size falls).
    Layout result;
    int lo = 1, hi = int((largest - smallest) / kShrinkStep), best = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        Layout trial = LayoutAtSize(renderer, largest - kShrinkStep * float(mid), pixelsPerUnit, box, breakWords);
        if (trial.fits) {
            best = mid;
            result = std::move(trial);
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    return best < 0 ? LayoutAtSize(renderer, smallest, pixelsPerUnit, box, breakWords) : result;
}

const Text::Layout& Text::CurrentLayout(Renderer& renderer, float pixelsPerUnit) const {
    static const Layout kNothing;
    const Vector2 box = transform().rect().size() * pixelsPerUnit;
    if (CacheHolds(renderer, pixelsPerUnit, box)) return cache_;
    CacheKey key{text, font, fontSize, minFontSize, lineSpacing, letterSpacing, pixelsPerUnit, g_scale, box, wrap,
                 shrinkToFit, followsTextSize, &renderer};
    if (fontSize <= 0 || pixelsPerUnit <= 0) {
        if (!warned_) Log::Warning("Text '" + gameObject()->Path() + "': fontSize must be positive, nothing drawn");
        warned_ = true;
        return kNothing;
    }
    // As designed: the font size, shrunk as far as the label may until it fits its box.
    const float smallest = shrinkToFit ? std::clamp(minFontSize, std::min(1.f, fontSize), fontSize) : fontSize;
    Layout result = LayoutAtSize(renderer, fontSize, pixelsPerUnit, box, true);
    if (!result.fits && smallest < fontSize) result = Shrunk(renderer, pixelsPerUnit, box, fontSize, smallest, true);
    // The player's text size then grows that size by the scale: the label wraps at its width and
    // its lines stand taller than its box where they need to, around its alignment (the screens give
    // them the room). Only a line that cannot wrap (one word, or a label that never wraps) and is
    // wider than the box keeps to it, never smaller than at 100 %.
    const float scale = followsTextSize ? g_scale : 1.f;
    if (scale > 1 && !text.empty()) {
        const float designed = result.fontSize;
        const Vector2 tall{box.x, std::numeric_limits<float>::infinity()};
        result = LayoutAtSize(renderer, designed * scale, pixelsPerUnit, tall, false);
        if (!result.fits) result = Shrunk(renderer, pixelsPerUnit, tall, designed * scale, designed, false);
    }
    cacheKey_ = std::move(key);
    cache_ = std::move(result);
    cached_ = true;
    return cache_;
}

void Text::DrawLine(Renderer& renderer, const Layout& layout, const std::string& line, Vector2 at, Color c) const {
    if (letterSpacing == 0) {
        renderer.DrawText(font, layout.fontPx, line, at, c);
        return;
    }
    const float gap = letterSpacing * layout.fontPx;
    for (const std::string& cluster : Clusters(line)) {
        renderer.DrawText(font, layout.fontPx, cluster, at, c);
        at.x += renderer.MeasureText(font, layout.fontPx, cluster) + gap;
    }
}

std::optional<Rect> Text::DrawBounds(const DrawContext& ctx) {
    const VisualTransform visual = transform().Visual();
    const Rect px = ctx.ToPixels(visual.Apply(transform().rect()));
    if (text.empty() || px.width <= 0 || px.height <= 0) return px;
    // Where Draw puts the lines: a line that does not fit runs over the box.
    const Layout& layout = CurrentLayout(ctx.renderer, ctx.scale * visual.scale);
    if (layout.widths.empty()) return px;
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const float width : layout.widths) {
        const float x = px.x + (px.width - width) * HorizontalFraction(alignment);
        left = std::min(left, x);
        right = std::max(right, x + width);
    }
    const float block = layout.BlockHeight(lineSpacing);
    const float top = px.y + (px.height - block) * VerticalFractionFromTop(alignment);
    // A text run is drawn within its line; a quarter line more covers a pictograph scaled from its
    // strike, which may stand a little above or below it.
    const float margin = layout.lineHeight * 0.25f;
    return Rect{left - margin, top - margin, right - left + 2 * margin, block + 2 * margin};
}

void Text::Draw(DrawContext& ctx) {
    if (text.empty()) return;
    const VisualTransform visual = transform().Visual();
    const Rect r = visual.Apply(transform().rect());
    if (r.width <= 0 || r.height <= 0) return;
    const Color c = color * Color{1, 1, 1, ctx.alpha};
    if (c.a <= 0.001f) return;
    const Rect px = ctx.ToPixels(r);
    const Layout& layout = CurrentLayout(ctx.renderer, ctx.scale * visual.scale);
    const float step = layout.lineHeight * lineSpacing;
    float y = px.y + (px.height - layout.BlockHeight(lineSpacing)) * VerticalFractionFromTop(alignment);
    for (size_t i = 0; i < layout.lines.size(); ++i, y += step) {
        if (layout.lines[i].empty()) continue;
        const float x = px.x + (px.width - layout.widths[i]) * HorizontalFraction(alignment);
        DrawLine(ctx.renderer, layout, layout.lines[i], {x, y}, c);
    }
}

} // namespace pictavo
