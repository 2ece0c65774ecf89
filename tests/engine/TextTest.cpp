// Text layout with the headless metrics (Regular: 0.55 em per character, Bold 0.6, line height
// ceil(1.36 em)): wrapping, explicit lines, shrinking to fit, alignment and the pixel scale.
#include "engine/ui/Text.h"
#include "engine/TextUtil.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using pictavo::testing::MakeBox;
using Lines = std::vector<std::string>;

namespace {
class TextLayout : public pictavo::testing::EngineFixture {
protected:
    Text* MakeText(const std::string& s, Vector2 size, float fontSize = 20) {
        GameObject* o = MakeBox("label", nullptr, {300, 500}, size);
        auto* t = o->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        return t;
    }
    Text::Layout LayoutOf(Text* t, float ppu = 1) { return t->ComputeLayout(backend.renderer, ppu); }
};
} // namespace

TEST_F(TextLayout, WrapsOnSpacesAndExplicitNewlines) {
    struct Case { const char* text; float width; Lines expected; };
    // 20 units Regular: 11 px per character at one pixel per unit.
    const Case cases[] = {
        {"HELLO WORLD", 200, {"HELLO WORLD"}},
        {"HELLO WORLD", 100, {"HELLO", "WORLD"}},
        {"A B C D", 34, {"A B", "C D"}},
        {"one\ntwo three", 200, {"one", "two three"}},
        {"first\r\n\nthird", 200, {"first", "", "third"}},
        {"  spaced   out  ", 200, {"spaced out"}},
        {"ABCDEFGHIJ", 55, {"ABCDE", "FGHIJ"}}, // a word wider than the line breaks between letters
    };
    for (const Case& c : cases) {
        Text* t = MakeText(c.text, {c.width, 300});
        EXPECT_EQ(LayoutOf(t).lines, c.expected) << c.text;
    }
}

TEST_F(TextLayout, NoBreakSpacesKeepFrenchPunctuationWithItsWord) {
    // French writes U+00A0 before ":" and inside « », U+202F before ! ? ;: a line never starts with
    // the mark, and the space counts in the width (11 px a character here).
    struct Case { const char* text; float width; Lines expected; };
    const Case cases[] = {
        {"TAILLE DU TEXTE\u00A0: 100%", 100, {"TAILLE DU", "TEXTE\u00A0:", "100%"}},
        {"Catégorie terminée\u202F!", 110, {"Catégorie", "terminée\u202F!"}},
        {"puis «\u00A0Sur l’écran\u00A0»", 99, {"puis", "«\u00A0Sur", "l’écran\u00A0»"}},
    };
    for (const Case& c : cases) {
        Text* t = MakeText(c.text, {c.width, 300});
        const auto layout = LayoutOf(t);
        EXPECT_EQ(layout.lines, c.expected) << c.text;
        EXPECT_TRUE(layout.fits) << c.text;
        ASSERT_EQ(layout.widths.size(), c.expected.size());
        EXPECT_FLOAT_EQ(layout.widths[1], 11.f * float(text::Length(c.expected[1]))) << c.text;
    }
}

TEST_F(TextLayout, NoWrapKeepsOneLinePerParagraph) {
    Text* t = MakeText("HELLO WORLD\nAGAIN", {50, 300});
    t->wrap = false;
    const auto layout = LayoutOf(t);
    EXPECT_EQ(layout.lines, (Lines{"HELLO WORLD", "AGAIN"}));
    EXPECT_FALSE(layout.fits);
}

TEST_F(TextLayout, ALongWordNeverBreaksInsideAnEmojiSequence) {
    // Each pictograph measures 1.2 em = 24 px; joiners and selectors measure nothing.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467"; // three pictographs, one glyph
    const std::string flag = "\U0001F1F9\U0001F1F7";
    Text* t = MakeText(family + flag + "\u2764\uFE0F", {60, 300});
    const auto layout = LayoutOf(t);
    EXPECT_EQ(layout.lines, (Lines{family, flag, "\u2764\uFE0F"}));
}

TEST_F(TextLayout, ShrinksToTheLargestSizeThatFitsWithoutBreakingWords) {
    // "ELEPHANT" in Bold: 8 × 0.6 em; 150 px wide fits up to 31.25 units, tried in half-unit steps.
    Text* t = MakeText("ELEPHANT", {150, 85}, 44);
    t->font = FontStyle::Bold;
    t->shrinkToFit = true;
    t->minFontSize = 20;
    auto layout = LayoutOf(t);
    EXPECT_FLOAT_EQ(layout.fontSize, 31);
    EXPECT_EQ(layout.lines, (Lines{"ELEPHANT"}));
    EXPECT_TRUE(layout.fits);

    t->text = "ANT"; // fits at full size: no shrinking
    EXPECT_FLOAT_EQ(LayoutOf(t).fontSize, 44);

    // Height decides here: "WORDS" fits 80 px up to 26.6 units, but two lines of ceil(1.36 em)
    // fit 56 px only up to 20.5 units.
    t->text = "TWO WORDS";
    t->gameObject()->transform().sizeDelta = {80, 56};
    layout = LayoutOf(t);
    EXPECT_EQ(layout.lines, (Lines{"TWO", "WORDS"}));
    EXPECT_LE(layout.BlockHeight(1), 56);
    EXPECT_LE(layout.widths[1], 80);
    EXPECT_FLOAT_EQ(layout.fontSize, 20.5f);
}

TEST_F(TextLayout, ShrinkStopsAtTheMinimumSizeAndThenBreaksWords) {
    Text* t = MakeText("HIPPOPOTAMUS", {60, 300}, 40);
    t->shrinkToFit = true;
    t->minFontSize = 15;
    const auto layout = LayoutOf(t);
    EXPECT_FLOAT_EQ(layout.fontSize, 15);
    EXPECT_FALSE(layout.fits);
    EXPECT_GT(layout.lines.size(), 1u);
}

TEST_F(TextLayout, DrawsEachLineAlignedInItsRectangle) {
    // Box 200 × 100 centred at (300, 500): pixels x 200..400, y 517..617. Lines "AB" (22 px wide)
    // and "ABCD" (44 px), 28 px apart.
    struct Case { TextAnchor anchor; float firstX, secondX, firstY; };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 200, 200, 517},
        {TextAnchor::MiddleCenter, 289, 278, 539},
        {TextAnchor::LowerRight, 378, 356, 561},
    };
    for (const Case& c : cases) {
        Engine::Get().Reset();
        Text* t = MakeText("AB\nABCD", {200, 100});
        t->alignment = c.anchor;
        t->color = {0, 0, 0, 0.5f};
        backend.Draw();
        const auto& calls = backend.renderer.calls;
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_FLOAT_EQ(calls[0].rect.x, c.firstX) << int(c.anchor);
        EXPECT_FLOAT_EQ(calls[1].rect.x, c.secondX) << int(c.anchor);
        EXPECT_FLOAT_EQ(calls[0].rect.y, c.firstY) << int(c.anchor);
        EXPECT_FLOAT_EQ(calls[1].rect.y, c.firstY + 28) << int(c.anchor);
        EXPECT_FLOAT_EQ(calls[0].color.a, 0.5f);
    }
}

TEST_F(TextLayout, LetterSpacingSpreadsTheCharactersAndCountsInWrappingAndAlignment) {
    // 20 units Regular: 11 px per character; a spacing of 0.5 em puts 10 px between characters.
    Text* t = MakeText("___ __", {200, 100});
    t->letterSpacing = 0.5f;
    t->alignment = TextAnchor::UpperLeft;
    EXPECT_EQ(LayoutOf(t).lines, Lines{"___ __"});
    EXPECT_FLOAT_EQ(LayoutOf(t).widths[0], 6 * 11 + 5 * 10);
    backend.Draw();
    const auto& calls = backend.renderer.calls;
    ASSERT_EQ(calls.size(), 6u) << "one draw per character, the space included";
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_FLOAT_EQ(calls[i].rect.x, 200 + 21 * float(i)) << i;
    EXPECT_EQ(calls[3].what, " ");

    // Too wide for 100 px with the spacing (116 px): wrapped at the space; an emoji stays whole.
    t->gameObject()->transform().sizeDelta = {100, 100};
    EXPECT_EQ(LayoutOf(t).lines, (Lines{"___", "__"}));
    t->text = "\U0001F43B\u200D\u2744\uFE0F_";
    backend.Draw();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "\U0001F43B\u200D\u2744\uFE0F");
}

TEST_F(TextLayout, FontSizeInCanvasUnitsBecomesPixelsThroughTheScale) {
    backend.SetScreen({1200, 2134});
    Text* t = MakeText("HELLO WORLD", {100, 300});
    backend.Draw();
    ASSERT_EQ(backend.renderer.calls.size(), 2u); // same wrap as at 1x: the box grew with the text
    EXPECT_FLOAT_EQ(backend.renderer.calls[0].fontPx, 40);
    t->gameObject()->transform().localScale = 0.5f;
    backend.Draw();
    EXPECT_FLOAT_EQ(backend.renderer.calls[0].fontPx, 20);
}

TEST_F(TextLayout, NonPositiveFontSizeIsLoggedAndDrawsNothing) {
    Text* t = MakeText("HELLO", {100, 100}, 0);
    backend.Draw();
    backend.Draw();
    EXPECT_TRUE(backend.renderer.calls.empty());
    EXPECT_EQ(Log::Count("fontSize must be positive"), 1);
    t->fontSize = 20;
    backend.Draw();
    EXPECT_EQ(backend.renderer.calls.size(), 1u);
}

TEST_F(TextLayout, ThePlayersTextSizeGrowsALabelByTheScaleWrappingAtItsWidthNotItsHeight) {
    // Bold "PLAY": 4 × 0.6 em = 2.4 em wide; line height ceil(1.36 em). Designed at 20 units.
    struct Case {
        const char* what;
        const char* text;
        Vector2 box;
        bool shrink;
        float scale;
        float expectedSize;
        Lines lines; // empty: not checked
    };
    const Case cases[] = {
        {"room to spare: the full scale", "PLAY", {200, 100}, true, 1.5f, 30, {"PLAY"}},
        {"room to spare at 125 %", "PLAY", {200, 100}, true, 1.25f, 25, {"PLAY"}},
        {"a box too low: the lines stand taller than it", "PLAY", {200, 30}, true, 1.5f, 30, {"PLAY"}},
        {"a box too narrow: wraps, taller than the box", "PLAY PLAY", {130, 30}, true, 1.5f, 30, {"PLAY", "PLAY"}},
        {"one word too wide: keeps to the width, 2.4 em <= 60", "PLAY", {60, 100}, true, 1.5f, 25, {"PLAY"}},
        {"no room to grow in width: as designed", "PLAY", {48, 100}, true, 1.5f, 20, {"PLAY"}},
        {"shrunk at 100 %: that size, never smaller", "PLAY", {36, 100}, true, 1.5f, 15, {"PLAY"}},
        {"a label that never shrinks grows, then keeps to the width", "PLAY", {60, 100}, false, 1.5f, 25, {"PLAY"}},
        {"a label that never shrinks stays as designed when even that is too wide", "PLAY", {36, 100}, false, 1.5f, 20, {}},
        {"below 100 % counts as 100 %", "PLAY", {200, 100}, true, 0.5f, 20, {"PLAY"}},
    };
    for (const Case& c : cases) {
        Text::SetScale(c.scale);
        Text* t = MakeText(c.text, c.box);
        t->font = FontStyle::Bold;
        t->shrinkToFit = c.shrink;
        t->minFontSize = 10;
        const auto layout = LayoutOf(t);
        EXPECT_FLOAT_EQ(layout.fontSize, c.expectedSize) << c.what;
        if (!c.lines.empty()) {
            EXPECT_EQ(layout.lines, c.lines) << c.what;
        }
    }
}

TEST_F(TextLayout, APieceOfThePuzzleKeepsItsSizeAtAnyTextSize) {
    Text::SetScale(1.5f);
    Text* t = MakeText("A", {200, 100});
    t->followsTextSize = false;
    EXPECT_FLOAT_EQ(LayoutOf(t).fontSize, 20);
}

TEST_F(TextLayout, AChangedTextSizeLaysOutAgainAtOnce) {
    Text* t = MakeText("PLAY", {200, 100});
    EXPECT_FLOAT_EQ(LayoutOf(t).fontSize, 20);
    Text::SetScale(1.25f);
    EXPECT_FLOAT_EQ(LayoutOf(t).fontSize, 25); // the layout kept for 100 % is not reused
    Text::SetScale(1);
    EXPECT_FLOAT_EQ(LayoutOf(t).fontSize, 20);
}
