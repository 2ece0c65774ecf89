// The index of the content's emoji pictures: cells in reading order, variation selectors ignored,
// and an index that is missing or almost right still leaves every emoji drawable (by the font).
#include "engine/EmojiAtlas.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

using namespace pictavo;

TEST(EmojiAtlas, CellsAreFoundInReadingOrderWhateverTheVariationSelector) {
    EmojiAtlas atlas;
    ASSERT_TRUE(atlas.Parse(R"({"cell": 128, "columns": 2, "emoji": ["🐻", "❄", "🏴‍☠", 7, "🐱"]})"));
    struct Case {
        const char* emoji;
        int x, y;
    };
    for (const Case& c : {Case{"🐻", 0, 0}, Case{"❄️", 128, 0}, Case{"❄", 128, 0}, Case{"🏴‍☠️", 0, 128},
                          Case{"🐱", 0, 256}}) {
        SCOPED_TRACE(c.emoji);
        const auto cell = atlas.Find(c.emoji);
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell->x, c.x);
        EXPECT_EQ(cell->y, c.y);
        EXPECT_EQ(cell->size, 128);
    }
    EXPECT_FALSE(atlas.Find("🐶").has_value());
    EXPECT_FALSE(atlas.Find("").has_value());
    EXPECT_EQ(atlas.SheetWidth(), 256);
    EXPECT_EQ(atlas.SheetHeight(), 384);
}

TEST(EmojiAtlas, ALineIsCutIntoTextAndTheEmojiTheSheetDraws) {
    EmojiAtlas atlas;
    ASSERT_TRUE(atlas.Parse(R"({"cell": 64, "columns": 4, "emoji": ["🐻", "❄", "👨‍👩‍👧"]})"));
    struct Case {
        const char* line;
        std::vector<std::string> pieces; // "[x]" for a cell of emoji x
    };
    const Case cases[] = {
        {"POLAR BEAR", {"POLAR BEAR"}},
        {"🐻❄️", {"[🐻]", "[❄️]"}},
        {"Hi 🐻!", {"Hi ", "[🐻]", "!"}},
        {"🐶🐻🐱 ok", {"🐶", "[🐻]", "🐱 ok"}},  // emoji the sheet lacks stay text, for the font
        {"👨‍👩‍👧👨", {"[👨‍👩‍👧]", "👨"}},      // a family is one emoji; its first person alone is not in the sheet
        {"ÇİĞ", {"ÇİĞ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> got;
        for (const auto& piece : atlas.Pieces(c.line)) got.push_back(piece.cell ? "[" + piece.text + "]" : piece.text);
        EXPECT_EQ(got, c.pieces);
    }
    EXPECT_EQ(EmojiAtlas().Pieces("🐻").size(), 1u) << "an empty sheet leaves every emoji to the font";
    EXPECT_FALSE(EmojiAtlas().Pieces("🐻")[0].cell.has_value());

    // Placed as a square as wide as the font's emoji, no higher than the line, centred.
    const Rect wide = EmojiAtlas::Place(10, 100, 40, 30), narrow = EmojiAtlas::Place(10, 100, 20, 30);
    EXPECT_EQ((std::vector<float>{wide.x, wide.y, wide.width, wide.height}), (std::vector<float>{15, 100, 30, 30}));
    EXPECT_EQ((std::vector<float>{narrow.x, narrow.y, narrow.width, narrow.height}), (std::vector<float>{10, 105, 20, 20}));
}

TEST(EmojiAtlas, ABrokenOrMissingIndexLeavesTheFontToDrawEveryEmoji) {
    for (const char* json : {"", "[]", "{\"cell\": 128, \"columns\": 16}", "{\"cell\": \"128\", \"columns\": 16, \"emoji\": []}",
                             "{\"cell\": 0, \"columns\": 16, \"emoji\": [\"🐻\"]}", "{\"cell\": 128, \"columns\": 16, \"emoji\": [1]}",
                             "{\"cell\": 128, \"columns\": 16, \"emoji\": [\"🐻\""}) {
        SCOPED_TRACE(json);
        EmojiAtlas atlas;
        EXPECT_FALSE(atlas.Parse(json));
        EXPECT_FALSE(atlas.Find("🐻").has_value());
    }
    EmojiAtlas atlas;
    ASSERT_TRUE(atlas.Parse(R"({"cell": 64, "columns": 4, "emoji": ["🐻"]})"));
    Log::ClearTail();
    EXPECT_FALSE(atlas.Load("/nonexistent/atlas.json"));
    EXPECT_TRUE(atlas.empty()) << "a failed load forgets the index read before";
    EXPECT_TRUE(Log::Contains("No emoji pictures"));
}

// The index is read as every file of the game is, through the package reader.
TEST(EmojiAtlas, TheIndexIsReadThroughThePackageReader) {
    struct Reader {
        explicit Reader(PackageReader read) { Files::SetPackageReader(std::move(read)); }
        ~Reader() { Files::SetPackageReader({}); }
    } package([](const std::string& path) -> std::optional<std::string> {
        if (path == "/package/atlas.json") return R"({"cell": 64, "columns": 4, "emoji": ["🐻"]})";
        return std::nullopt;
    });
    EmojiAtlas atlas;
    EXPECT_TRUE(atlas.Load("/package/atlas.json")) << "the package has it, the disk does not";
    EXPECT_TRUE(atlas.Find("🐻").has_value());
    EXPECT_FALSE(atlas.Load(std::string(PICTAVO_ASSETS_DIR) + "/emoji/atlas.json")) << "the disk has it, the package does not";
}

TEST(EmojiAtlas, TheShippedIndexFitsItsSheet) {
    EmojiAtlas atlas;
    const std::string dir = std::string(PICTAVO_ASSETS_DIR) + "/emoji/";
    ASSERT_TRUE(atlas.Load(dir + "atlas.json"));
    const auto png = Files::ReadAll(dir + "atlas.png");
    ASSERT_TRUE(png && png->size() > 24);
    // The PNG header gives the sheet's size: width and height, big-endian, at bytes 16 and 20.
    auto be32 = [&](size_t at) {
        return int((unsigned char)(*png)[at]) << 24 | int((unsigned char)(*png)[at + 1]) << 16 |
               int((unsigned char)(*png)[at + 2]) << 8 | int((unsigned char)(*png)[at + 3]);
    };
    EXPECT_GE(be32(16), atlas.SheetWidth());
    EXPECT_GE(be32(20), atlas.SheetHeight());
}
