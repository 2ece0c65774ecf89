// PNG pictures decoded from their bytes: every kind a picture can come in gives the same 8-bit RGBA
// pixels, and broken bytes say why instead of crashing.
#include "platform/sdl/PngFile.h"

#include "engine/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pictavo;

namespace {
const std::string kDir = std::string(PICTAVO_TEST_DIR) + "/fixtures/png/";

SDL_Color At(SDL_Surface* s, int x, int y) {
    const Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
    SDL_Color c{};
    SDL_GetRGBA(pixel, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

std::string Bytes(const std::string& path) { return Files::ReadAll(path).value_or(""); }
} // namespace

TEST(PngFile, EveryKindOfPictureReadsAsTheSameRgbaPixels) {
    struct Case {
        const char* file;
        SDL_Color corner, odd; // (0,0) and (3,3)
    };
    const Case cases[] = {
        {"rgb.png", {200, 40, 10, 255}, {10, 200, 40, 255}},
        {"rgba.png", {200, 40, 10, 255}, {10, 200, 40, 128}},
        {"grey.png", {128, 128, 128, 255}, {255, 255, 255, 255}},
        {"palette_transparent.png", {200, 40, 10, 255}, {10, 200, 40, 0}},
        {"deep.png", {200, 40, 10, 255}, {10, 200, 40, 255}},
        {"interlaced.png", {200, 40, 10, 255}, {10, 200, 40, 255}},
        {"palette_packed.png", {200, 40, 10, 255}, {10, 200, 40, 255}},
        {"palette_interlaced.png", {200, 40, 10, 255}, {10, 200, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        SDL_Surface* s = DecodePng(Bytes(kDir + c.file), &error);
        ASSERT_NE(s, nullptr) << error;
        EXPECT_EQ(s->w, 4);
        EXPECT_EQ(s->h, 4);
        EXPECT_EQ(s->format->format, Uint32(SDL_PIXELFORMAT_RGBA32));
        for (auto [x, y, want] : {std::tuple{0, 0, c.corner}, {2, 3, c.corner}, {3, 2, c.corner}, {3, 3, c.odd}}) {
            const SDL_Color got = At(s, x, y);
            EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
                << "at " << x << "," << y << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a);
        }
        SDL_FreeSurface(s);
    }
}

TEST(PngFile, BrokenBytesGiveTheirReason) {
    const std::string rgb = Bytes(kDir + "rgb.png");
    std::string huge = rgb;
    huge[16] = '\x7F'; // a width of over two thousand million
    struct Case {
        std::string what, bytes, reason;
    };
    for (const Case& c : {Case{"cut short", Bytes(kDir + "truncated.png"), ""}, Case{"no PNG", "GIF89a, not a PNG at all", "not a PNG file"},
                          Case{"nothing", "", "not a PNG file"}, Case{"the header alone", rgb.substr(0, 33), ""},
                          Case{"too large", huge, "unsupported picture size"}}) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(DecodePng(c.bytes, &error), nullptr);
        EXPECT_FALSE(error.empty());
        if (!c.reason.empty()) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST(PngFile, ASavedFrameReadsBackPixelForPixel) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(frame, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x] = SDL_MapRGBA(frame->format, Uint8(x * 50), Uint8(y * 100), 7, 255);
    const std::string path = (std::filesystem::temp_directory_path() / "pictavo-saved-frame.png").string();
    std::string error;
    ASSERT_TRUE(SavePng(frame, path, &error)) << error;
    SDL_Surface* back = DecodePng(Bytes(path), &error);
    ASSERT_NE(back, nullptr) << error;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const SDL_Color c = At(back, x, y);
            EXPECT_TRUE(c.r == x * 50 && c.g == y * 100 && c.b == 7 && c.a == 255) << x << "," << y;
        }
    EXPECT_FALSE(SavePng(frame, "/nonexistent-folder/frame.png", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    SDL_FreeSurface(back);
    SDL_FreeSurface(frame);
}
