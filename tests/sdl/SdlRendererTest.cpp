// The SDL renderer drawn into a surface by the software renderer: exact pixels for the rules
// (rounding, blending, tint, nine-slice, clipping, text placement) and golden pictures of each.
#include "platform/sdl/SdlRenderer.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlTexture.h"
#include "sdl/support/GoldenImage.h"
#include "sdl/support/SoftwareCanvas.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>
#include <vector>

using namespace pictavo;
using namespace pictavo::testing;

namespace {
const std::string kBusinessman = "\U0001F468\u200D\U0001F4BC";
const std::string kDog = "\U0001F436";

bool Near(SDL_Color c, int r, int g, int b, int tolerance = 2) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}
std::string Str(SDL_Color c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
    return text;
}
#define EXPECT_PIXEL(canvas, x, y, r, g, b) EXPECT_TRUE(Near((canvas).At(x, y), r, g, b)) << "at " << (x) << "," << (y) << " got " << Str((canvas).At(x, y))

// The smallest rectangle holding every pixel that is not the background.
SDL_Rect InkBox(SoftwareCanvas& canvas, SDL_Color background) {
    SDL_Surface* s = canvas.surface();
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const SDL_Color c = PixelAt(s, x, y);
            if (c.r != background.r || c.g != background.g || c.b != background.b) {
                x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y);
            }
        }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The pixel furthest from white in an area.
SDL_Color StrongestInk(SoftwareCanvas& canvas, SDL_Rect area) {
    SDL_Color best{255, 255, 255, 255};
    int bestDistance = -1;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const SDL_Color c = canvas.At(x, y);
            const int d = (255 - c.r) + (255 - c.g) + (255 - c.b);
            if (d > bestDistance) { bestDistance = d; best = c; }
        }
    return best;
}

// Saturated pixels: colour emoji, not grey text.
int ColourfulPixels(SoftwareCanvas& canvas, SDL_Rect area) {
    int n = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const SDL_Color c = canvas.At(x, y);
            if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60) ++n;
        }
    return n;
}

// A 30 × 30 panel: red corners, green edges, blue centre (10 px borders).
std::string PanelPicture() {
    return SoftwareCanvas::WritePicture("panel", 30, 30, [](int x, int y) {
        const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
        if (edgeX && edgeY) return SDL_Color{230, 30, 30, 255};
        if (edgeX || edgeY) return SDL_Color{30, 200, 60, 255};
        return SDL_Color{40, 60, 220, 255};
    });
}

// Left half black, right half white: shows the filtering of a stretched picture.
std::string SplitPicture() {
    return SoftwareCanvas::WritePicture("split", 4, 4, [](int x, int) {
        return x < 2 ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
    });
}

std::string WhitePicture() {
    return SoftwareCanvas::WritePicture("white", 8, 8, [](int, int) { return SDL_Color{255, 255, 255, 255}; });
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoLevel(LogLevel::Error);
        Log::ClearTail();
    }
};
} // namespace

TEST_F(SdlRendererTest, FillsRoundToWholePixelsAndBlend) {
    SoftwareCanvas canvas(64, 32);
    canvas.renderer().FillRect({10.4f, 4.6f, 10.2f, 5.0f}, Color::FromBytes(0, 0, 255)); // x 10..20, y 5..9
    canvas.renderer().FillRect({30, 0, 20, 20}, Color(1, 0, 0, 0.5f));
    canvas.renderer().FillRect({40, 10, 0.3f, 20}, Color::Black()); // rounds to nothing
    canvas.renderer().FillRect({0, 20, 10, 10}, Color(0, 0, 0, 0));   // invisible
    EXPECT_PIXEL(canvas, 10, 5, 0, 0, 255);
    EXPECT_PIXEL(canvas, 20, 9, 0, 0, 255);
    EXPECT_PIXEL(canvas, 9, 5, 255, 255, 255);
    EXPECT_PIXEL(canvas, 21, 5, 255, 255, 255);
    EXPECT_PIXEL(canvas, 10, 4, 255, 255, 255);
    EXPECT_PIXEL(canvas, 10, 10, 255, 255, 255);
    EXPECT_PIXEL(canvas, 35, 5, 255, 128, 128);
    EXPECT_PIXEL(canvas, 40, 25, 255, 255, 255);
    EXPECT_PIXEL(canvas, 5, 25, 255, 255, 255);
    EXPECT_TRUE(MatchesGolden(canvas.surface(), "fills"));
}

TEST_F(SdlRendererTest, BackgroundIsAVerticalGradient) {
    SoftwareCanvas canvas(20, 101);
    const Color top = *Color::FromHtml("#2D1B69"), bottom = *Color::FromHtml("#5B3FD1");
    canvas.renderer().BeginFrame(top, bottom);
    EXPECT_PIXEL(canvas, 10, 0, 0x2D, 0x1B, 0x69);
    EXPECT_PIXEL(canvas, 10, 100, 0x5B, 0x3F, 0xD1);
    EXPECT_PIXEL(canvas, 10, 50, (0x2D + 0x5B) / 2, (0x1B + 0x3F) / 2, (0x69 + 0xD1) / 2);
    EXPECT_PIXEL(canvas, 0, 50, (0x2D + 0x5B) / 2, (0x1B + 0x3F) / 2, (0x69 + 0xD1) / 2);
    EXPECT_TRUE(MatchesGolden(canvas.surface(), "background"));
}

TEST_F(SdlRendererTest, PicturesLoadStretchWithLinearFilteringAndTint) {
    SoftwareCanvas canvas(100, 60);
    auto split = canvas.renderer().LoadTexture(SplitPicture());
    auto white = canvas.renderer().LoadTexture(WhitePicture());
    ASSERT_TRUE(split && white);
    EXPECT_EQ(split->width, 4);
    EXPECT_EQ(split->height, 4);
    canvas.renderer().DrawTexture(*split, {0, 0, 40, 20}, Color::White());
    canvas.renderer().DrawTexture(*white, {50, 0, 20, 20}, Color::FromBytes(255, 200, 61));
    canvas.renderer().DrawTexture(*white, {50, 30, 20, 20}, Color(0, 0, 1, 0.5f));
    // Stretched: black at the left, white at the right, a ramp between (linear, not a hard edge).
    EXPECT_PIXEL(canvas, 1, 10, 0, 0, 0);
    EXPECT_PIXEL(canvas, 38, 10, 255, 255, 255);
    const SDL_Color mid = canvas.At(19, 10);
    EXPECT_GT(mid.r, 20);
    EXPECT_LT(mid.r, 235);
    EXPECT_PIXEL(canvas, 60, 10, 255, 200, 61); // colour mod
    EXPECT_PIXEL(canvas, 60, 40, 128, 128, 255); // half-transparent blue over white
    EXPECT_TRUE(MatchesGolden(canvas.surface(), "textures"));
}

// What is under a picture shows where it is see-through, and everywhere when it is drawn half
// transparent.
TEST_F(SdlRendererTest, WhatIsUnderAPictureShowsWhereItIsSeeThrough) {
    SoftwareCanvas canvas(40, 20);
    auto white = canvas.renderer().LoadTexture(WhitePicture());
    auto holed = canvas.renderer().LoadTexture(SoftwareCanvas::WritePicture("holed", 4, 4, [](int x, int y) {
        return x == 0 && y == 0 ? SDL_Color{0, 0, 0, 0} : SDL_Color{255, 255, 255, 255};
    }));
    ASSERT_TRUE(white && holed);
    canvas.renderer().FillRect({0, 0, 40, 20}, Color::FromBytes(0, 0, 255));
    canvas.renderer().DrawTexture(*white, {0, 0, 10, 10}, Color::White());
    canvas.renderer().DrawTexture(*white, {10, 0, 10, 10}, Color(1, 1, 1, 0.5f));
    canvas.renderer().DrawTexture(*holed, {20, 0, 16, 16}, Color::White());
    EXPECT_PIXEL(canvas, 5, 5, 255, 255, 255);
    EXPECT_PIXEL(canvas, 15, 5, 128, 128, 255);
    EXPECT_PIXEL(canvas, 20, 0, 0, 0, 255);     // the hole shows the blue beneath
    EXPECT_PIXEL(canvas, 32, 12, 255, 255, 255);
}

TEST_F(SdlRendererTest, MissingOrBrokenPicturesLoadNothingAndSayWhy) {
    SoftwareCanvas canvas(10, 10);
    EXPECT_EQ(canvas.renderer().LoadTexture("/nonexistent/picture.png"), nullptr);
    EXPECT_TRUE(Log::Contains("Picture missing or unreadable: /nonexistent/picture.png", LogLevel::Warning));
    const auto junk = std::filesystem::temp_directory_path() / "pictavo-not-a-picture.png";
    std::ofstream(junk) << "this is text";
    EXPECT_EQ(canvas.renderer().LoadTexture(junk.string()), nullptr);
    EXPECT_TRUE(Log::Contains(junk.string(), LogLevel::Warning));
}

// Pictures are read as every file of the game is, through the package reader: a build that reads
// its content from a package draws them.
TEST_F(SdlRendererTest, PicturesAreReadThroughThePackageReader) {
    const std::string white = Files::ReadAll(WhitePicture()).value_or("");
    ASSERT_FALSE(white.empty());
    struct Reader {
        explicit Reader(PackageReader read) { Files::SetPackageReader(std::move(read)); }
        ~Reader() { Files::SetPackageReader({}); }
    } package([&](const std::string& path) -> std::optional<std::string> {
        if (path == "/package/white.png") return white;
        return std::nullopt;
    });
    SoftwareCanvas canvas(40, 20, Color::Black());
    auto picture = canvas.renderer().LoadTexture("/package/white.png");
    ASSERT_TRUE(picture) << "the package has it, the disk does not";
    EXPECT_EQ(picture->width, 8);
    canvas.renderer().DrawTexture(*picture, {0, 0, 20, 20}, Color::White());
    EXPECT_PIXEL(canvas, 10, 10, 255, 255, 255);
    EXPECT_PIXEL(canvas, 30, 10, 0, 0, 0);
    EXPECT_EQ(canvas.renderer().LoadTexture(WhitePicture()), nullptr) << "the disk has it, the package does not";
}

TEST_F(SdlRendererTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    SoftwareCanvas canvas(220, 150);
    auto panel = canvas.renderer().LoadTexture(PanelPicture());
    ASSERT_TRUE(panel);
    const SliceBorder border{10, 10, 10, 10};
    canvas.renderer().DrawTexture(*panel, {0, 0, 200, 100}, Color::White(), &border, 1);
    // 10 px corners, 10 px edges, the rest is centre.
    EXPECT_PIXEL(canvas, 0, 0, 230, 30, 30);
    EXPECT_PIXEL(canvas, 9, 9, 230, 30, 30);
    EXPECT_PIXEL(canvas, 199, 99, 230, 30, 30);
    EXPECT_PIXEL(canvas, 190, 0, 230, 30, 30);
    EXPECT_PIXEL(canvas, 100, 5, 30, 200, 60);
    EXPECT_PIXEL(canvas, 5, 50, 30, 200, 60);
    EXPECT_PIXEL(canvas, 195, 50, 30, 200, 60);
    EXPECT_PIXEL(canvas, 100, 95, 30, 200, 60);
    EXPECT_PIXEL(canvas, 100, 50, 40, 60, 220);
    EXPECT_PIXEL(canvas, 11, 11, 40, 60, 220);
    EXPECT_PIXEL(canvas, 205, 50, 255, 255, 255);

    // Borders at twice the size; and a panel smaller than its borders shrinks them evenly.
    canvas.Clear(Color::White());
    canvas.renderer().DrawTexture(*panel, {0, 0, 100, 100}, Color::White(), &border, 2);
    canvas.renderer().DrawTexture(*panel, {150, 120, 30, 10}, Color::White(), &border, 1);
    EXPECT_PIXEL(canvas, 19, 19, 230, 30, 30);
    EXPECT_PIXEL(canvas, 21, 50, 40, 60, 220);
    EXPECT_PIXEL(canvas, 50, 19, 30, 200, 60);
    EXPECT_PIXEL(canvas, 151, 121, 230, 30, 30); // 10 px wide, 5 px tall corners
    EXPECT_PIXEL(canvas, 159, 124, 230, 30, 30);
    EXPECT_PIXEL(canvas, 178, 128, 230, 30, 30);
    EXPECT_PIXEL(canvas, 165, 122, 30, 200, 60); // edges meet: no centre row
    EXPECT_PIXEL(canvas, 165, 127, 30, 200, 60);
    EXPECT_TRUE(MatchesGolden(canvas.surface(), "nine_slice"));
}

// Pictures are read in the channel order of what they are drawn into; a frame in the other order
// (an X11 window, the off-screen frame) must come out the same, within the rounding SDL's blenders
// differ by (the golden images' tolerance).
TEST_F(SdlRendererTest, EitherChannelOrderDrawsTheSameFrame) {
    auto draw = [](SoftwareCanvas& canvas) {
        SdlRenderer& r = canvas.renderer();
        r.BeginFrame(*Color::FromHtml("#2D1B69"), *Color::FromHtml("#5B3FD1"));
        auto panel = r.LoadTexture(PanelPicture());
        auto split = r.LoadTexture(SplitPicture());
        auto white = r.LoadTexture(WhitePicture());
        ASSERT_TRUE(panel && split && white);
        const SliceBorder border{10, 10, 10, 10};
        r.DrawTexture(*panel, {5, 5, 150, 80}, Color::White(), &border, 0.8f);
        r.DrawTexture(*split, {10, 100, 60, 30}, Color::White());
        r.DrawTexture(*white, {80, 100, 30, 30}, Color::FromBytes(255, 200, 61));
        r.DrawTexture(*white, {120, 100, 30, 30}, Color(0, 0, 1, 0.5f));
        r.DrawText(FontStyle::Bold, 24, "Pictavo 🐶", {10, 140}, Color::White());
    };
    SoftwareCanvas rgba(180, 180, Color::White(), SDL_PIXELFORMAT_RGBA32);
    SoftwareCanvas argb(180, 180, Color::White(), SDL_PIXELFORMAT_ARGB8888);
    draw(rgba);
    draw(argb);
    const ImageDifference d = CompareImages(rgba.surface(), argb.surface(), PixelTolerance{}.perChannel);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differentPixels, 0) << "largest channel difference " << d.largestChannelDelta;
    EXPECT_GT(ColourfulPixels(rgba, {0, 0, 180, 180}), 100); // something was drawn
}

// A picture still being decoded when it is drawn is waited for: the frame comes out as if it had
// been ready all along, with what is drawn after it over it.
TEST_F(SdlRendererTest, APictureStillBeingDecodedIsDrawnInItsPlaceInTheFrame) {
    const std::string photo = SoftwareCanvas::WritePicture("photo", 64, 64, [](int x, int y) {
        return SDL_Color{Uint8(x * 4), Uint8(y * 4), 90, 255};
    });
    auto draw = [&](SoftwareCanvas& canvas, const TexturePtr& picture) {
        SdlRenderer& r = canvas.renderer();
        r.DrawTexture(*picture, {10, 10, 100, 100}, Color::White());
        r.FillRect({120, 60, 40, 40}, Color::FromBytes(61, 220, 132)); // beside it
        r.FillRect({0, 0, 30, 30}, Color(1, 0, 0, 0.5f));              // over a corner of it
        r.DrawText(FontStyle::Bold, 24, "Over", {30, 50}, Color::White());
    };
    SoftwareCanvas ready(170, 120, Color::White(), SDL_PIXELFORMAT_ARGB8888);
    auto decoded = ready.renderer().LoadTexture(photo);
    ASSERT_TRUE(decoded);
    (void)dynamic_cast<SdlTexture*>(decoded.get())->handle(); // waits for it
    draw(ready, decoded);

    SoftwareCanvas late(170, 120, Color::White(), SDL_PIXELFORMAT_ARGB8888);
    // Every worker busy until let go a moment after the picture is drawn: it cannot be decoded before.
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    std::vector<std::future<void>> busy;
    for (int i = 0; i < 8; ++i) busy.push_back(late.renderer().workers().Submit([gate] { gate.wait(); }));
    auto slow = late.renderer().LoadTexture(photo);
    ASSERT_TRUE(slow);
    std::thread letGo([&go] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        go.set_value();
    });
    draw(late, slow);
    letGo.join();
    const ImageDifference d = CompareImages(ready.surface(), late.surface(), 0);
    EXPECT_EQ(d.differentPixels, 0) << "largest channel difference " << d.largestChannelDelta;
    EXPECT_PIXEL(late, 60, 100, 4 * 32, 4 * 57, 90); // the picture under nothing else
}

TEST_F(SdlRendererTest, NestedClipsIntersectAndRestore) {
    SoftwareCanvas canvas(100, 100);
    auto& r = canvas.renderer();
    r.PushClip({10, 10, 60, 60});
    r.FillRect({0, 0, 100, 100}, Color::FromBytes(255, 200, 61));
    r.PushClip({40, 40, 50, 50}); // intersection 40..70
    r.FillRect({0, 0, 100, 100}, Color::FromBytes(61, 220, 132));
    r.PushClip({80, 0, 10, 10}); // outside: nothing at all is drawn
    r.FillRect({0, 0, 100, 100}, Color::Red());
    r.DrawText(FontStyle::Bold, 20, "X", {0, 0}, Color::Red());
    r.PopClip();
    r.PopClip();
    r.FillRect({0, 0, 30, 30}, Color::FromBytes(30, 27, 46)); // the outer clip again
    r.PopClip();
    r.FillRect({90, 90, 10, 10}, Color::FromBytes(30, 27, 46)); // no clip
    r.PopClip(); // unbalanced: ignored with a log line
    EXPECT_PIXEL(canvas, 5, 5, 255, 255, 255);
    EXPECT_PIXEL(canvas, 10, 10, 30, 27, 46);
    EXPECT_PIXEL(canvas, 29, 29, 30, 27, 46);
    EXPECT_PIXEL(canvas, 35, 35, 255, 200, 61);
    EXPECT_PIXEL(canvas, 40, 40, 61, 220, 132);
    EXPECT_PIXEL(canvas, 69, 69, 61, 220, 132);
    EXPECT_PIXEL(canvas, 75, 75, 255, 255, 255);
    EXPECT_PIXEL(canvas, 85, 5, 255, 255, 255);
    EXPECT_PIXEL(canvas, 95, 95, 30, 27, 46);
    EXPECT_TRUE(Log::Contains("PopClip without a matching PushClip", LogLevel::Warning));
    EXPECT_TRUE(MatchesGolden(canvas.surface(), "clipping"));
}

TEST_F(SdlRendererTest, MixedScriptsAndPictographsInOneLabel) {
    SoftwareCanvas canvas(560, 60);
    auto& r = canvas.renderer();
    ASSERT_TRUE(r.HasUiFont()) << "install fonts-noto-core";
    ASSERT_TRUE(r.HasEmojiFont()) << "install fonts-noto-color-emoji";
    const std::string label = "İstanbul ışık ğş Привет " + kBusinessman + " " + kDog + "!";
    const Color ink = *Color::FromHtml("#1E1B2E");
    r.DrawText(FontStyle::Regular, 28, label, {10, 10}, ink);
    const SDL_Rect box = InkBox(canvas, {255, 255, 255, 255});
    // What is drawn is what was measured, and it fits in the line.
    EXPECT_NEAR(box.x + box.w - 10, r.MeasureText(FontStyle::Regular, 28, label), 3);
    EXPECT_LE(box.x, 12);
    EXPECT_GE(box.y, 10);
    EXPECT_LE(box.y + box.h, 10 + r.LineHeight(FontStyle::Regular, 28) + 1);
    // The pictographs are in colour, the letters are not.
    const float textWidth = r.MeasureText(FontStyle::Regular, 28, "İstanbul ışık ğş Привет ");
    EXPECT_GT(ColourfulPixels(canvas, {int(10 + textWidth), 10, 40, 40}), 200);
    EXPECT_EQ(ColourfulPixels(canvas, {10, 10, int(textWidth) - 4, 40}), 0);
    EXPECT_TRUE(MatchesGolden(canvas.surface(), "text_mixed"));
}

TEST_F(SdlRendererTest, ZwjSequenceIsOneGlyphScaledFromTheStrike) {
    SoftwareCanvas canvas(10, 10);
    auto& r = canvas.renderer();
    ASSERT_TRUE(r.HasEmojiFont());
    const float one = r.MeasureText(FontStyle::Regular, 28, kDog);
    EXPECT_NEAR(one, 136.f * 28 / SdlRenderer::kEmojiStrikeSize, 0.5f);
    EXPECT_FLOAT_EQ(r.MeasureText(FontStyle::Regular, 28, kBusinessman), one);
    EXPECT_FLOAT_EQ(r.MeasureText(FontStyle::Regular, 56, kBusinessman), 2 * one);
    EXPECT_FLOAT_EQ(r.MeasureText(FontStyle::Regular, 28, kDog + kBusinessman), 2 * one);
    // Text measures are the UI font's own, with kerning: "AV" is narrower than "A" + "V".
    EXPECT_LT(r.MeasureText(FontStyle::Bold, 40, "AV"), r.MeasureText(FontStyle::Bold, 40, "A") + r.MeasureText(FontStyle::Bold, 40, "V"));
    EXPECT_GT(r.MeasureText(FontStyle::Bold, 28, "ŞİĞ"), r.MeasureText(FontStyle::Regular, 28, "ŞİĞ"));
    EXPECT_FLOAT_EQ(r.MeasureText(FontStyle::Regular, 28, ""), 0);
    EXPECT_FLOAT_EQ(r.LineHeight(FontStyle::Regular, 28), 39);
}

TEST_F(SdlRendererTest, TextColourAndAlpha) {
    SoftwareCanvas canvas(300, 100);
    auto& r = canvas.renderer();
    r.DrawText(FontStyle::Bold, 40, "HI", {10, 0}, Color::Red());
    r.DrawText(FontStyle::Bold, 40, "HI", {100, 0}, Color(0, 0, 1, 0.5f));
    r.DrawText(FontStyle::Bold, 40, kDog, {200, 0}, Color(0, 1, 0, 0.f)); // fully transparent: nothing
    r.DrawText(FontStyle::Bold, 40, kDog, {200, 50}, Color(0, 1, 0, 1));
    // Inside the strokes the glyphs cover whole pixels: exactly the text colour.
    EXPECT_TRUE(Near(StrongestInk(canvas, {0, 0, 90, 60}), 255, 0, 0)) << Str(StrongestInk(canvas, {0, 0, 90, 60}));
    EXPECT_TRUE(Near(StrongestInk(canvas, {95, 0, 90, 60}), 128, 128, 255)) << Str(StrongestInk(canvas, {95, 0, 90, 60}));
    EXPECT_EQ(ColourfulPixels(canvas, {200, 0, 60, 50}), 0);
    // The emoji keeps its own colours (the text colour is ignored, only its alpha counts).
    EXPECT_GT(ColourfulPixels(canvas, {200, 50, 60, 50}), 100);
}

// Text runs are drawn from a cache: the same label drawn again faded, in another colour or at another
// size comes out as a first drawing of that one does, and so does one drawn again after a thousand
// others have passed through the cache.
TEST_F(SdlRendererTest, CachedTextRunsDrawAsAFirstDrawingDoes) {
    const std::string label = "Hello " + kDog;
    struct Look {
        float size;
        Color colour;
    };
    const Look looks[] = {{24, Color::Black()}, {24, Color::Black().WithAlpha(0.5f)}, {24, Color::Red()}, {30, Color::Red()},
                          {24, Color::Black()}};
    SoftwareCanvas cached(200, 60);
    for (size_t i = 0; i < std::size(looks); ++i) {
        SCOPED_TRACE(i);
        if (i + 1 == std::size(looks))
            for (int n = 0; n < 1500; ++n) cached.renderer().DrawText(FontStyle::Regular, 12, std::to_string(n), {0, 0}, Color::Black());
        cached.Clear(Color::White());
        cached.renderer().DrawText(FontStyle::Regular, looks[i].size, label, {0, 10}, looks[i].colour);
        SoftwareCanvas first(200, 60);
        first.renderer().DrawText(FontStyle::Regular, looks[i].size, label, {0, 10}, looks[i].colour);
        EXPECT_GT(InkBox(first, {255, 255, 255, 255}).w, 60);
        const ImageDifference d = CompareImages(cached.surface(), first.surface(), 0);
        EXPECT_EQ(d.differentPixels, 0) << "largest channel difference " << d.largestChannelDelta;
    }
}

// One font per file is set to each size asked for: a label shrunk to fit, and one growing through
// many sizes, measure as a font opened afresh at that size does.
TEST_F(SdlRendererTest, ShrinkingALabelFindsTheSizeAFreshFontMeasuresAsFitting) {
    Engine::Get().Reset();
    SoftwareCanvas canvas(600, 200);
    auto& r = canvas.renderer();
    auto label = [](const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->transform().Place({0, 0}, {300, 100}, {220, 60});
        Text* t = o->AddComponent<Text>();
        t->text = "A category name far too long for its card";
        t->fontSize = 60;
        t->minFontSize = 8;
        t->shrinkToFit = true;
        return t;
    };
    const Text::Layout first = label("first")->ComputeLayout(r, 1);
    EXPECT_LT(first.fontSize, 60.f);
    // The size found is the one a font opened afresh at that size measures as fitting.
    SoftwareCanvas fresh(10, 10);
    const float px = first.fontPx;
    EXPECT_LE(fresh.renderer().MeasureText(FontStyle::Regular, px, first.lines.front()), 220.f);
    EXPECT_FLOAT_EQ(r.MeasureText(FontStyle::Regular, px, first.lines.front()),
                    fresh.renderer().MeasureText(FontStyle::Regular, px, first.lines.front()));
    // A second label tries the same sizes and finds the same one.
    const Text::Layout second = label("second")->ComputeLayout(r, 1);
    EXPECT_EQ(second.fontSize, first.fontSize);
    EXPECT_EQ(second.lines, first.lines);
    // A label growing through many sizes (a pop-in animation), then text new at one of them.
    for (int step = 10; step < 80; ++step) r.MeasureText(FontStyle::Bold, float(step), "Play");
    EXPECT_FLOAT_EQ(r.MeasureText(FontStyle::Bold, 41, "Play on"), fresh.renderer().MeasureText(FontStyle::Bold, 41, "Play on"));
    Engine::Get().Reset();
}

TEST_F(SdlRendererTest, TexturesAreLoadedOnceThroughResources) {
    SoftwareCanvas canvas(10, 10);
    const std::string path = WhitePicture();
    const auto folder = std::filesystem::path(path).parent_path();
    auto& services = Engine::Get().services();
    const Services saved = services;
    services.renderer = &canvas.renderer();
    Resources::SetAssetsPath(folder.string());
    auto a = Resources::LoadAssetTexture("white.png");
    std::filesystem::remove(path); // a second load must not go back to the disk
    auto b = Resources::LoadAssetTexture("white.png");
    Resources::ClearCache();
    services = saved;
    Resources::SetAssetsPath(PICTAVO_ASSETS_DIR);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
}

// A picture is decoded on a worker thread: its size is known at once, its pixels when it is first
// drawn; one broken after its header draws nothing and says so; one dropped or outlived by its
// renderer while decoding frees what the worker made (ASan would tell).
TEST_F(SdlRendererTest, PicturesDecodeAheadAndFailSoundly) {
    const int w = 640, h = 480;
    const std::string big = SoftwareCanvas::WritePicture("big", w, h, [](int x, int) {
        return x < 320 ? SDL_Color{200, 40, 10, 255} : SDL_Color{10, 200, 40, 255};
    });
    SoftwareCanvas canvas(64, 32);
    auto picture = canvas.renderer().LoadTexture(big);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, w);
    EXPECT_EQ(picture->height, h);
    canvas.renderer().DrawTexture(*picture, {0, 0, 64, 32}, Color::White());
    EXPECT_PIXEL(canvas, 5, 16, 200, 40, 10);
    EXPECT_PIXEL(canvas, 58, 16, 10, 200, 40);

    // The header says 640 × 480, the pixels stop short.
    std::string bytes;
    {
        std::ifstream in(big, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string cut = big + ".cut.png";
    std::ofstream(cut, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 2));
    auto broken = canvas.renderer().LoadTexture(cut);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->width, w);
    canvas.Clear(Color::White());
    canvas.renderer().DrawTexture(*broken, {0, 0, 64, 32}, Color::White());
    canvas.renderer().DrawTexture(*broken, {0, 0, 64, 32}, Color::White());
    EXPECT_PIXEL(canvas, 5, 16, 255, 255, 255);
    EXPECT_EQ(Log::Count("Picture missing or unreadable: " + cut), 1);

    auto dropped = canvas.renderer().LoadTexture(big);
    dropped.reset(); // never drawn
    TexturePtr outlived;
    {
        SoftwareCanvas other(8, 8);
        outlived = other.renderer().LoadTexture(big);
    }
    EXPECT_EQ(dynamic_cast<SdlTexture*>(outlived.get())->handle(), nullptr);
}

TEST_F(SdlRendererTest, TexturesOutlivingTheRendererAreEmptiedSafely) {
    TexturePtr kept;
    {
        SoftwareCanvas canvas(10, 10);
        kept = canvas.renderer().LoadTexture(WhitePicture());
        ASSERT_TRUE(kept);
    }
    auto* sdl = dynamic_cast<SdlTexture*>(kept.get());
    ASSERT_NE(sdl, nullptr);
    EXPECT_EQ(sdl->handle(), nullptr);
    EXPECT_EQ(sdl->owner(), nullptr);
    kept.reset(); // no double free (ASan would tell)
    // A texture of one renderer is not drawn by another.
    SoftwareCanvas first(10, 10), second(10, 10);
    auto t = first.renderer().LoadTexture(WhitePicture());
    second.renderer().DrawTexture(*t, {0, 0, 10, 10}, Color::Red());
    EXPECT_PIXEL(second, 5, 5, 255, 255, 255);
    EXPECT_TRUE(Log::Contains("A picture from another renderer was skipped", LogLevel::Warning));
}

TEST_F(SdlRendererTest, MissingFontsFallBackWithOneLogLineEach) {
    SoftwareCanvas canvas(200, 60);
    auto& r = canvas.renderer();
    const FontFiles system = TestFonts();
    // No bold file: bold text uses the regular face.
    r.SetFonts({system.regular, "/nonexistent/Bold.ttf", system.emoji}, "/nonexistent");
    EXPECT_FLOAT_EQ(r.MeasureText(FontStyle::Bold, 28, "Word"), r.MeasureText(FontStyle::Regular, 28, "Word"));
    r.MeasureText(FontStyle::Bold, 30, "Again");
    EXPECT_EQ(Log::Count("Font file missing: /nonexistent/Bold.ttf"), 1);
    EXPECT_EQ(Log::Count("The bold UI font is missing: using the regular one"), 1);

    // No emoji font: pictographs go to the UI font (which has no such glyph), logged once.
    r.SetFonts({system.regular, system.bold, "/nonexistent/Emoji.ttf"}, "/nonexistent");
    EXPECT_FALSE(r.HasEmojiFont());
    r.DrawText(FontStyle::Regular, 28, "a" + kDog, {0, 0}, Color::Black());
    r.DrawText(FontStyle::Regular, 28, kDog, {0, 0}, Color::Black());
    EXPECT_EQ(Log::Count("No emoji font: pictographs are drawn with the UI font"), 1);
    EXPECT_EQ(ColourfulPixels(canvas, {0, 0, 200, 60}), 0);

    // No font at all: nothing is drawn, but layout still gets sizes.
    canvas.Clear(Color::White());
    r.SetFonts({"/nonexistent/a.ttf", "/nonexistent/b.ttf", "/nonexistent/c.ttf"}, "/nonexistent");
    EXPECT_FALSE(r.HasUiFont());
    r.DrawText(FontStyle::Regular, 28, "Hidden", {0, 0}, Color::Black());
    EXPECT_EQ(InkBox(canvas, {255, 255, 255, 255}).w, 0);
    EXPECT_GT(r.MeasureText(FontStyle::Regular, 28, "Hidden"), 50);
    EXPECT_GT(r.LineHeight(FontStyle::Regular, 28), 28);
    EXPECT_EQ(Log::Count("No UI font could be opened"), 1);

    // A file that is not a font is reported as such.
    const auto junk = std::filesystem::temp_directory_path() / "pictavo-not-a-font.ttf";
    std::ofstream(junk) << "not a font";
    r.SetFonts({junk.string(), system.bold, system.emoji}, "/nonexistent");
    EXPECT_FLOAT_EQ(r.MeasureText(FontStyle::Regular, 28, "x"), r.MeasureText(FontStyle::Bold, 28, "x"));
    EXPECT_TRUE(Log::Contains("Font file unreadable: " + junk.string(), LogLevel::Warning));
}

// Font files are read through the package reader like every other file, and held while the fonts
// are open: what the package no longer serves afterwards is drawn all the same.
TEST_F(SdlRendererTest, FontsAreReadThroughThePackageReader) {
    const FontFiles system = TestFonts();
    const std::string regular = Files::ReadAll(system.regular).value_or("");
    ASSERT_FALSE(regular.empty());
    bool serving = true;
    struct Reader {
        explicit Reader(PackageReader read) { Files::SetPackageReader(std::move(read)); }
        ~Reader() { Files::SetPackageReader({}); }
    } package([&](const std::string& path) -> std::optional<std::string> {
        if (serving && path == "/package/Regular.ttf") return regular;
        return std::nullopt;
    });
    SoftwareCanvas canvas(120, 40);
    auto& r = canvas.renderer();
    r.SetFonts({"/package/Regular.ttf", "/package/Regular.ttf", system.emoji}, "/nonexistent");
    EXPECT_TRUE(r.HasUiFont()) << "the package has it, the disk does not";
    EXPECT_FALSE(r.HasEmojiFont()) << "the disk has it, the package does not";
    EXPECT_EQ(Log::Count("Font file missing: " + system.emoji), 1);
    serving = false;
    r.DrawText(FontStyle::Regular, 28, "Word", {4, 0}, Color::Black());
    EXPECT_GT(InkBox(canvas, {255, 255, 255, 255}).w, 40);
    EXPECT_NEAR(r.MeasureText(FontStyle::Regular, 28, "Word"), InkBox(canvas, {255, 255, 255, 255}).w, 6);
}

TEST_F(SdlRendererTest, DefaultFontsAreTheBundledFiles) {
    const FontFiles bundled = SdlRenderer::BundledFonts("/game/assets");
    EXPECT_EQ(bundled.regular, "/game/assets/fonts/NotoSans-Regular.ttf");
    EXPECT_EQ(bundled.bold, "/game/assets/fonts/NotoSans-Bold.ttf");
    EXPECT_EQ(bundled.emoji, "/game/assets/fonts/PictavoEmoji.ttf");
    SoftwareCanvas canvas(10, 10);
    canvas.renderer().SetFonts({}, "/game/assets");
    EXPECT_EQ(canvas.renderer().fonts().emoji, "/game/assets/fonts/PictavoEmoji.ttf");
    canvas.renderer().SetFonts({"", "", "/x/e.ttf"}, "/game/assets");
    EXPECT_EQ(canvas.renderer().fonts().regular, "/game/assets/fonts/NotoSans-Regular.ttf");
    EXPECT_EQ(canvas.renderer().fonts().emoji, "/x/e.ttf");
}

TEST_F(SdlRendererTest, GoldenComparisonCatchesDifferences) {
    SoftwareCanvas a(20, 20), b(20, 20), c(21, 20);
    b.renderer().FillRect({0, 0, 1, 1}, Color::FromBytes(254, 255, 255)); // within the tolerance
    EXPECT_EQ(CompareImages(a.surface(), b.surface(), 2).differentPixels, 0);
    b.renderer().FillRect({5, 5, 3, 2}, Color::Black());
    const ImageDifference d = CompareImages(a.surface(), b.surface(), 2);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differentPixels, 6);
    EXPECT_EQ(d.largestChannelDelta, 255);
    EXPECT_FALSE(CompareImages(a.surface(), c.surface(), 2).sameSize);
}
