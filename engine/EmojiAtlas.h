#pragma once
// The emoji pictures of the content: one sheet of square cells (assets/emoji/atlas.png) and its
// index (atlas.json: {"cell": size in pixels, "columns": cells per row, "emoji": the emoji of each
// cell in reading order}), made by the content tools from the same pictures as the puzzle cards. A
// renderer draws an emoji from here where the sheet has it, so pictographs in labels look like the
// pictures around them; the emoji font draws the rest.
#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    // A line cut where the sheet draws: runs of text (for the font) and single emoji the sheet has,
    // in order. With an empty sheet, or a line without such emoji, one piece: the whole line.
    struct Piece {
        std::string text;
        std::optional<Cell> cell; // set: draw this cell instead of the text
    };
    std::vector<Piece> Pieces(std::string_view utf8) const;
    // Where a cell is drawn for an emoji the font would give `advance` of width, on a line whose box
    // starts at (x, lineTop) and is `lineHeight` high: a square as wide as the advance (no higher
    // than the line), centred in that space. Both renderers place it so.
    static Rect Place(float x, float lineTop, float advance, float lineHeight);

    // The sheet's least size that holds every cell.
    int SheetWidth() const { return columns_ * cell_; }
    int SheetHeight() const;

private:
    static std::string Key(std::string_view emoji);
    std::unordered_map<std::string, Cell> cells_;
    int cell_ = 0, columns_ = 0;
};

} // namespace pictavo
