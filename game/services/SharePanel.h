#pragma once
// The share panel of the level grid: a solved puzzle's picture, its answer in title case, the
// pictograph line of a pictograph puzzle, and the challenge hint. Share (the panel's share button)
// sends the puzzle as a challenge: for the one frame of the screenshot the answer shows as blanks,
// the buttons give way to the promotional strip, and 0.5 s after the share sheet was asked for the
// panel looks as before. The buttons are bound only while the panel is shown.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Renderer.h"

#include <optional>
#include <string>
#include <vector>

namespace pictavo {

class Button;
class GameObject;
class Image;
class Text;

class SharePanel : public Component {
public:
    Text* wordText = nullptr;
    Text* imageText = nullptr; // the pictograph line; shown only when the puzzle has one and no picture
    Image* TaskImage = nullptr;
    Button* shareBtn = nullptr;
    Button* backBtn = nullptr;
    Text* messageText = nullptr;        // the challenge hint, or the promotional line while sharing
    GameObject* buttonGroup = nullptr;  // holds the panel's buttons; hidden while sharing
    std::string wordString;             // the answer, as stored in the catalogue
    std::vector<int> openRange;         // first index and count shown from the start; empty: none
    GameObject* challengePanel = nullptr; // the promotional strip, shown only while sharing
    float blanksLetterSpacing = 0.25f;    // em between the blanks, so each reads as one letter

    static constexpr float kRestoreDelay = 0.5f; // seconds from the share request to the normal look

    void OnEnable() override;  // binds share and back
    void OnDisable() override; // unbinds them; a share cut short gets the normal look back

    // Shows the puzzle: its answer as the played language writes it (`display`: the puzzle's display
    // form), its picture, and the pictograph line where there is no picture.
    void SetUp(const std::string& str, TexturePtr sp, const std::vector<int>& arr, const std::string& hintText,
               const std::optional<std::string>& display = std::nullopt);
    // Starts the challenge share; a request while one is under way is ignored.
    void Share();
    void Hide();
    bool IsSharing() const { return sharing_ != 0; }

    // The texts of messageText, in the played language.
    static std::string HintMessage();
    static std::string PromoMessage();

private:
    Routine ShareChallenge();
    void ShowChallengeLook(const std::string& blanks);
    void RestoreLook();

    Event<>::Id shareListener_ = 0, backListener_ = 0;
    RoutineId sharing_ = 0;
    float wordLetterSpacing_ = 0; // wordText's own spacing, put back with the normal look
};

} // namespace pictavo
