#pragma once
// The share panel of the level grid: a solved puzzle's picture, its answer in title case, the
// pictograph line of a pictograph puzzle, and the challenge message; the back button hides it.
// Share() sends the puzzle as a challenge (the answer blanked out) through the share service.
#include "engine/Component.h"
#include "engine/Renderer.h"

#include <string>
#include <vector>

namespace pictavo {

class Button;
class Image;
class Text;

class SharePanel : public Component {
public:
    Image* image = nullptr;
    Text* answerText = nullptr;
    Text* imageText = nullptr;   // the pictograph line; hidden when the puzzle has none
    Text* messageText = nullptr; // "Your Friends will see blanks instead of Correct Answer"
    Button* shareBtn = nullptr;
    Button* backBtn = nullptr;

    // The puzzle shown: its answer, picture, pre-filled range and pictograph line.
    std::string answer;
    TexturePtr sprite;
    std::vector<int> openRange;
    std::string hintText;

    void Awake() override;
    void SetUp(const std::string& str, TexturePtr sp, const std::vector<int>& arr, const std::string& hintText);
    void Share();
    void Hide();
};

} // namespace pictavo
