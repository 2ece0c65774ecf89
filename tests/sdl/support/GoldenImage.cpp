#include "sdl/support/GoldenImage.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace pictavo::testing {
namespace {
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

SurfacePtr AsRgba(SDL_Surface* s) { return SurfacePtr(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)); }

std::string FailureFolder() {
    const auto dir = std::filesystem::temp_directory_path() / "pictavo-golden-failures";
    std::filesystem::create_directories(dir);
    return dir.string();
}
} // namespace

std::string GoldenPath(const std::string& name) { return std::string(PICTAVO_TEST_DIR) + "/sdl/golden/" + name + ".png"; }

SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
    SDL_Color c{0, 0, 0, 0};
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return c;
    const Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4);
    SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

ImageDifference CompareImages(SDL_Surface* a, SDL_Surface* b, int perChannel) {
    ImageDifference d;
    if (!a || !b || a->w != b->w || a->h != b->h) return d;
    d.sameSize = true;
    SurfacePtr ra = AsRgba(a), rb = AsRgba(b);
    for (int y = 0; y < ra->h; ++y)
        for (int x = 0; x < ra->w; ++x) {
            const SDL_Color p = PixelAt(ra.get(), x, y), q = PixelAt(rb.get(), x, y);
            const int delta = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            d.largestChannelDelta = std::max(d.largestChannelDelta, delta);
            if (delta > perChannel) ++d.differentPixels;
        }
    return d;
}

::testing::AssertionResult MatchesGolden(SDL_Surface* actual, const std::string& name, PixelTolerance tolerance) {
    if (!actual) return ::testing::AssertionFailure() << "nothing was drawn for " << name;
    const std::string path = GoldenPath(name);
    const char* update = std::getenv("PICTAVO_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (IMG_SavePNG(actual, path.c_str()) != 0) return ::testing::AssertionFailure() << "could not write " << path;
        std::printf("golden image rewritten: %s\n", path.c_str());
        return ::testing::AssertionSuccess();
    }
    SurfacePtr golden(IMG_Load(path.c_str()));
    if (!golden)
        return ::testing::AssertionFailure() << "no golden image " << path
                                             << " (run the test with PICTAVO_UPDATE_GOLDEN=1 to create it)";
    const ImageDifference d = CompareImages(actual, golden.get(), tolerance.perChannel);
    if (d.sameSize && d.differentPixels <= tolerance.maxDifferent) return ::testing::AssertionSuccess();

    const std::string base = FailureFolder() + "/" + name;
    IMG_SavePNG(actual, (base + ".actual.png").c_str());
    if (d.sameSize) {
        // Differing pixels in red over a faded copy of the golden.
        SurfacePtr a = AsRgba(actual), g = AsRgba(golden.get());
        SurfacePtr diff(SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                const SDL_Color p = PixelAt(a.get(), x, y), q = PixelAt(g.get(), x, y);
                const int delta = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
                const Uint8 grey = Uint8((q.r + q.g + q.b) / 12 + 160);
                const Uint32 out = delta > tolerance.perChannel ? SDL_MapRGBA(diff->format, 255, 0, 0, 255)
                                                                : SDL_MapRGBA(diff->format, grey, grey, grey, 255);
                *reinterpret_cast<Uint32*>(static_cast<Uint8*>(diff->pixels) + y * diff->pitch + x * 4) = out;
            }
        IMG_SavePNG(diff.get(), (base + ".diff.png").c_str());
        return ::testing::AssertionFailure() << name << ": " << d.differentPixels << " pixels differ by more than "
                                             << tolerance.perChannel << " (largest " << d.largestChannelDelta << ", allowed "
                                             << tolerance.maxDifferent << "); see " << base << ".actual.png and .diff.png";
    }
    return ::testing::AssertionFailure() << name << ": size " << actual->w << "x" << actual->h << " but the golden is "
                                         << golden->w << "x" << golden->h << "; see " << base << ".actual.png";
}

} // namespace pictavo::testing
