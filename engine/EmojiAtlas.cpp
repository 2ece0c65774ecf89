#include "engine/EmojiAtlas.h"

#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/TextUtil.h"


#include <algorithm>

namespace pictavo {

std::string EmojiAtlas::Key(std::string_view emoji) {
    // U+FE0F (UTF-8 EF B8 8F) asks for the colourful form, which every picture here is.
    std::string key(emoji);
    for (size_t at; (at = key.find("\xEF\xB8\x8F")) != std::string::npos;) key.erase(at, 3);
    return key;
}

bool EmojiAtlas::Load(const std::string& indexPath) {
    cells_.clear();
    const auto text = Files::ReadPackageFile(indexPath);
    if (!text) {
        Log::Info("No emoji pictures (" + indexPath + "): emoji are drawn with the emoji font");
        return false;
    }
    if (Parse(*text)) return true;
    Log::Warning("The emoji pictures' index " + indexPath + " is broken: emoji are drawn with the emoji font");
    return false;
}

bool EmojiAtlas::Parse(std::string_view json) {
    cells_.clear();
    const nlohmann::json index = ParseJsonText(json).value;
    if (!index.is_object()) return false;
    const auto cell = index.value("cell", nlohmann::json()), columns = index.value("columns", nlohmann::json());
    const auto emoji = index.value("emoji", nlohmann::json());
    if (!cell.is_number_integer() || !columns.is_number_integer() || !emoji.is_array()) return false;
    const int size = cell.get<int>(), perRow = columns.get<int>();
    if (size < 1 || size > 1024 || perRow < 1 || perRow > 64) return false;
    for (size_t i = 0; i < emoji.size(); ++i) {
        if (!emoji[i].is_string()) continue; // one bad entry leaves its cell unused, not the sheet
        const int at = int(i);
        cells_.emplace(Key(emoji[i].get<std::string>()), Cell{at % perRow * size, at / perRow * size, size});
    }
    cell_ = size;
    columns_ = perRow;
    return !cells_.empty();
}

std::optional<EmojiAtlas::Cell> EmojiAtlas::Find(std::string_view emoji) const {
    if (cells_.empty()) return std::nullopt;
    const auto it = cells_.find(Key(emoji));
    if (it == cells_.end()) return std::nullopt;
    return it->second;
}

std::vector<EmojiAtlas::Piece> EmojiAtlas::Pieces(std::string_view utf8) const {
    std::vector<Piece> out;
    // Emoji are outside ASCII: a line of plain letters needs no cutting.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return (unsigned char)c < 0x80; });
    if (cells_.empty() || ascii) {
        out.push_back({std::string(utf8), std::nullopt});
        return out;
    }
    for (const std::string& cluster : text::Graphemes(utf8)) {
        if (auto cell = Find(cluster)) {
            out.push_back({cluster, cell});
        } else if (!out.empty() && !out.back().cell) {
            out.back().text += cluster;
        } else {
            out.push_back({cluster, std::nullopt});
        }
    }
    return out;
}

Rect EmojiAtlas::Place(float x, float lineTop, float advance, float lineHeight) {
    const float side = std::max(0.f, std::min(advance, lineHeight));
    return {x + (advance - side) / 2, lineTop + (lineHeight - side) / 2, side, side};
}

int EmojiAtlas::SheetHeight() const {
    int bottom = 0;
    for (const auto& [key, cell] : cells_) bottom = std::max(bottom, cell.y + cell.size);
    return bottom;
}

} // namespace pictavo
