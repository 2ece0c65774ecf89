#pragma once
// Golden-image comparison for pictures drawn by the software renderer. A golden is a committed PNG
// in tests/sdl/golden; PICTAVO_UPDATE_GOLDEN=1 rewrites it from the current drawing instead of
// comparing. On a mismatch the drawing and a difference picture are written next to the build so
// they can be looked at.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace pictavo::testing {

struct PixelTolerance {
    int perChannel = 2;   // a pixel differs when any channel is further apart than this
    int maxDifferent = 0; // how many differing pixels are allowed
};

struct ImageDifference {
    bool sameSize = false;
    int differentPixels = 0;
    int largestChannelDelta = 0;
};

ImageDifference CompareImages(SDL_Surface* a, SDL_Surface* b, int perChannel);
::testing::AssertionResult MatchesGolden(SDL_Surface* actual, const std::string& name, PixelTolerance tolerance = {});
std::string GoldenPath(const std::string& name);

// Pixel access on an RGBA32 surface.
SDL_Color PixelAt(SDL_Surface* surface, int x, int y);

} // namespace pictavo::testing
