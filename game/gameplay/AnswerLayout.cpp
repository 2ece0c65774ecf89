#include "game/gameplay/AnswerLayout.h"

#include "engine/Log.h"

#include <cstdint>

namespace pictavo {
namespace {
constexpr int kSlotsPerRow = 9;
constexpr size_t kSharedRowLimit = 8; // two words fit in one row when their letters plus a gap do

using Letters = std::vector<std::string>;

std::vector<Letters> SplitWords(const Letters& text) {
    std::vector<Letters> words(1);
    for (const std::string& letter : text) {
        if (letter == " ") words.emplace_back();
        else words.back().push_back(letter);
    }
    return words;
}

Letters Joined(std::initializer_list<Letters> parts) {
    Letters out;
    for (const Letters& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}
} // namespace

int AnswerRows::SlotCount() const {
    int n = 0;
    for (const auto& row : rows)
        for (const auto& cell : row) n += cell.gap ? 0 : 1;
    return n;
}

Letters LayoutText(const Letters& answer) {
    const auto words = SplitWords(answer);
    if (words.size() != 3) {
        if (words.size() > 3)
            Log::Warning("An answer has more than three words; its words are laid out one per row");
        return answer;
    }
    if (words[0].size() + words[1].size() + 1 > kSharedRowLimit)
        return Joined({words[0], {" "}, words[1], {"_"}, words[2]});
    return Joined({words[0], {"_"}, words[1], {" "}, words[2]});
}

AnswerRows LayoutAnswer(const Letters& answer, const std::optional<std::vector<int>>& openRange) {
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
    for (const std::string& c : LayoutText(answer)) {
        if (c == "_") {
            result.rows.back().push_back({true, {}, position, false});
            continue;
        }
        if (c == " ") {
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
