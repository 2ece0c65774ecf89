// The picture cache over a long session: recently used pictures come from memory, the rest are let
// go within the budget, and a picture still held on screen is found again instead of loaded twice.
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace pictavo::testing {
namespace {

// A PNG header is all the headless renderer reads: the size of a 512 × 512 puzzle picture.
void WritePicture(const std::string& path, uint32_t side) {
    const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                      0, 0, uint8_t(side >> 8), uint8_t(side), 0, 0, uint8_t(side >> 8), uint8_t(side)};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
}

class ResourcesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder = MakeTempDir("resources");
        Files::SetResourcesPath(folder);
        for (int i = 0; i < kPictures; ++i) WritePicture(folder + "/p" + std::to_string(i) + ".png", 512);
    }
    void TearDown() override {
        Resources::ClearCache();
        Files::SetResourcesPath(std::string(PICTAVO_ASSETS_DIR) + "/Resources");
        EngineFixture::TearDown();
    }
    static constexpr int kPictures = 200;
    std::string folder;
};

TEST_F(ResourcesTest, ALongSessionKeepsOnlyItsBudgetOfPicturesLoaded) {
    std::weak_ptr<Texture> first = Resources::LoadTexture("p0");
    ASSERT_FALSE(first.expired());
    for (int i = 0; i < kPictures; ++i) {
        const TexturePtr picture = Resources::LoadTexture("p" + std::to_string(i));
        ASSERT_TRUE(picture);
        EXPECT_LE(Resources::CachedBytes(), Resources::kCacheBytes + 512u * 512u * 4u);
    }
    EXPECT_TRUE(first.expired()); // let go: nothing showed it any more
    EXPECT_TRUE(Resources::LoadTexture("p0")) << "loaded again when asked for";
}

TEST_F(ResourcesTest, APictureOnScreenIsTheSameOneWhenAskedForAgain) {
    const TexturePtr onScreen = Resources::LoadTexture("p0");
    for (int i = 1; i < kPictures; ++i) Resources::LoadTexture("p" + std::to_string(i));
    EXPECT_EQ(Resources::LoadTexture("p0"), onScreen);
    // The recently used ones come from memory.
    EXPECT_EQ(Resources::LoadTexture("p199"), Resources::LoadTexture("p199"));
}

// A list of many entries without pictures asks for each missing one every time it is built: the
// disk is asked once, however many other pictures were asked for since.
TEST_F(ResourcesTest, AMissingPictureIsLookedForOnce) {
    EXPECT_FALSE(Resources::LoadTexture("late"));
    for (int i = 0; i < kPictures; ++i) Resources::LoadTexture("p" + std::to_string(i));
    for (int i = 0; i < kPictures; ++i) EXPECT_FALSE(Resources::LoadTexture("missing" + std::to_string(i)));
    WritePicture(folder + "/late.png", 64); // a look at the disk would find it now
    EXPECT_FALSE(Resources::LoadTexture("late"));
    Resources::ClearCache();
    EXPECT_TRUE(Resources::LoadTexture("late"));
}

// Pictures are read as every file of the game is, through the package reader: a build that reads
// its content from a package shows them, and one the reader does not have is missing.
TEST_F(ResourcesTest, PicturesAreReadThroughThePackageReader) {
    std::string header;
    WritePicture(folder + "/packed.png", 96);
    header = Files::ReadAll(folder + "/packed.png").value_or("");
    std::filesystem::remove(folder + "/packed.png");
    std::vector<std::string> asked;
    Files::SetPackageReader([&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        if (path == folder + "/packed.png") return header;
        return std::nullopt;
    });
    const TexturePtr packed = Resources::LoadTexture("packed");
    ASSERT_TRUE(packed) << "the package has it, the disk does not";
    EXPECT_EQ(packed->width, 96);
    EXPECT_FALSE(Resources::LoadTexture("p0")) << "the disk has it, the package does not";
    EXPECT_EQ(asked, (std::vector<std::string>{folder + "/packed.png", folder + "/p0.png"}));
    Files::SetPackageReader({});
}

// A screen that holds more pictures than the cache keeps (a list of a thousand thumbnails) gets each
// of them, and the one it shows is found again.
TEST_F(ResourcesTest, ManyPicturesHeldAtOnceAreAllKeptAndFoundAgain) {
    std::vector<TexturePtr> held;
    for (int round = 0; round < 4; ++round)
        for (int i = 0; i < kPictures; ++i) {
            const std::string name = "r" + std::to_string(round) + "_" + std::to_string(i);
            WritePicture(folder + "/" + name + ".png", 16);
            held.push_back(Resources::LoadTexture(name));
            ASSERT_TRUE(held.back()) << name;
        }
    EXPECT_EQ(Resources::LoadTexture("r0_0"), held.front());
}

// The budget is a phone's, yet the shipped pictures of a round trip (the interface art, the
// category pictures, one category's level grid, a board with its hints) all stay loaded: going back
// a screen loads nothing again.
TEST_F(ResourcesTest, TheScreensOfARoundTripStayLoadedWithinAPhonesBudget) {
    const std::string shipped = std::string(PICTAVO_ASSETS_DIR) + "/Resources";
    Files::SetResourcesPath(shipped);
    std::vector<std::weak_ptr<Texture>> seen;
    auto load = [&](TexturePtr texture, const std::string& what) {
        ASSERT_TRUE(texture) << what;
        seen.push_back(texture);
    };
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PICTAVO_ASSETS_DIR) + "/ui"))
        if (entry.path().extension() == ".png") load(Resources::LoadAssetTexture("ui/" + entry.path().filename().string()), entry.path());
    for (const auto& entry : std::filesystem::directory_iterator(shipped + "/Thumbnail"))
        load(Resources::LoadTexture("Thumbnail/" + entry.path().stem().string()), entry.path());
    for (int level = 1; level <= 25; ++level) load(Resources::LoadTexture("animals/small/" + std::to_string(level)), "grid");
    for (const auto& entry : std::filesystem::directory_iterator(shipped + "/Hints"))
        load(Resources::LoadTexture("Hints/" + entry.path().stem().string()), entry.path());
    load(Resources::LoadTexture("animals/1"), "board");
    EXPECT_GT(seen.size(), 60u);
    EXPECT_LE(Resources::CachedBytes(), Resources::kCacheBytes);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_FALSE(seen[i].expired()) << "picture " << i << " was let go";
}

} // namespace
} // namespace pictavo::testing
