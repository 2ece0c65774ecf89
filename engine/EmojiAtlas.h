#pragma once
// The emoji pictures of the content: one sheet of square cells (assets/emoji/atlas.png) and its
// index (atlas.json: {"cell": size in pixels, "columns": cells per row, "emoji": the emoji of each
// cell in reading order}), made by the content tools from the same pictures as the puzzle cards. A
// renderer draws an emoji from here where the sheet has it, so pictographs in labels look like the
// pictures around them; the emoji font draws the rest.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pictavo {

class EmojiAtlas {
public:
    struct Cell {
        int x = 0, y = 0, size = 0; // the cell's square on the sheet, in pixels
    };

    // Reads the index; false, logged, when it is missing or broken (the font then draws every
    // emoji). A file read earlier is forgotten first.
    bool Load(const std::string& indexPath);
    bool Parse(std::string_view json); // the same from the text of an index
    // The cell of one emoji (a grapheme cluster); variation selectors do not matter.
    std::optional<Cell> Find(std::string_view emoji) const;
    bool empty() const { return cells_.empty(); }
    // The sheet's least size that holds every cell.
    int SheetWidth() const { return columns_ * cell_; }
    int SheetHeight() const;

private:
    static std::string Key(std::string_view emoji);
    std::unordered_map<std::string, Cell> cells_;
    int cell_ = 0, columns_ = 0;
};

} // namespace pictavo
