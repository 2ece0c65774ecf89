#include "game/gameplay/AnswerLayout.h"

#include "engine/Log.h"

#include <cstdint>

namespace pictavo {
namespace {
constexpr int kSlotsPerRow = 9;
constexpr size_t kSharedRowLimit = 8; // two words fit in one row when their letters plus a gap do

std::vector<std::u32string> SplitWords(const std::u32string& text) {
    std::vector<std::u32string> words;
    size_t start = 0;
    while (true) {
        const size_t space = text.find(U' ', start);
        words.push_back(text.substr(start, space - start));
        if (space == std::u32string::npos) break;
        start = space + 1;
    }
    return words;
}
} // namespace

int AnswerRows::SlotCount() const {
    int n = 0;
    for (const auto& row : rows)
        for (const auto& cell : row) n += cell.gap ? 0 : 1;
    return n;
}

std::u32string LayoutText(const std::u32string& answer) {
    const auto words = SplitWords(answer);
    if (words.size() != 3) {
        if (words.size() > 3)
            Log::Warning("An answer has more than three words; its words are laid out one per row");
        return answer;
    }
    if (words[0].size() + words[1].size() + 1 > kSharedRowLimit)
        return words[0] + U" " + words[1] + U"_" + words[2];
    return words[0] + U"_" + words[1] + U" " + words[2];
}

AnswerRows LayoutAnswer(const std::u32string& answer, const std::optional<std::vector<int>>& openRange) {
    // In 64 bits: the end of the range, first + count, passes the largest int for a count such as
    // 2147483647 ("to the end"), and is then clamped to the answer like any range too long.
    int64_t first = -1, count = -1;
    if (openRange) {
        if (openRange->size() >= 2) {
            first = (*openRange)[0];
            count = (*openRange)[1];
        } else {
            Log::Error("A pre-filled range needs two numbers; nothing is pre-filled");
        }
    }
    AnswerRows result;
    result.rows.emplace_back();
    int inRow = 0, position = 0;
    for (char32_t c : LayoutText(answer)) {
        if (c == U'_') {
            result.rows.back().push_back({true, 0, position, false});
            continue;
        }
        if (c == U' ') {
            result.rows.emplace_back();
            inRow = 0;
            ++position;
            continue;
        }
        AnswerCell cell{false, c, position, first <= position && position < first + count};
        if (inRow < kSlotsPerRow) {
            ++inRow;
        } else {
            result.rows.emplace_back();
            inRow = 0;
        }
        result.rows.back().push_back(cell);
        if (cell.prefilled) ++result.prefilledCount;
        ++position;
    }
    if (openRange && openRange->size() >= 2 && (first < 0 || count < 0 || first + count > int64_t(answer.size())))
        Log::Error("The pre-filled range lies outside the answer; only the letters inside it are pre-filled");
    return result;
}

} // namespace pictavo
