#pragma once
// How the answer slots are laid out in rows. A space ends a row; in a three-word answer two of the
// words share a row with a gap cell between them; a word longer than nine letters wraps. The slots
// inside the pre-filled range start locked with their letter. A letter is one grapheme cluster.
#include <optional>
#include <string>
#include <vector>

namespace pictavo {

struct AnswerCell {
    bool gap = false;       // an empty spacer between two words of one row; not a slot
    std::string letter;
    int position = 0;       // the walk position the pre-filled range is measured in
    bool prefilled = false;
};

struct AnswerRows {
    std::vector<std::vector<AnswerCell>> rows;
    int prefilledCount = 0;
    int SlotCount() const;
};

// `answer` is the answer's letters with its spaces (lower case); `openRange` is [first, count].
AnswerRows LayoutAnswer(const std::vector<std::string>& answer, const std::optional<std::vector<int>>& openRange);

// The letters the rows are walked over: "_" marks a gap inside a row and " " a row break.
std::vector<std::string> LayoutText(const std::vector<std::string>& answer);

} // namespace pictavo
