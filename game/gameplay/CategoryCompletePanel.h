#pragma once
// The celebration of a finished category, shown in place of the trip back to the menu: it names the
// next category in list order (with what it still needs when it is locked), or says that every
// category is done, with confetti of its own behind the card and a fanfare. It waits for the player:
// a tap or Enter goes on once, to the next category's board when it is open, else to the category
// list. Taps while it opens are not taken, so the tap that finished the level cannot also skip the
// news.
#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace pictavo {

class Button;
class DataManager;
class GameObject;
class Image;
class ParticleBurst;
class Text;

class CategoryCompletePanel : public Component {
public:
    Text* title = nullptr;      // "Category complete!"
    Text* nextText = nullptr;   // "Next: Food", or that every category is done
    Text* needText = nullptr;   // what a locked next category still needs; hidden otherwise
    Image* picture = nullptr;   // the next category's thumbnail (the star when all are done)
    Text* tapText = nullptr;    // "Tap to continue"
    Button* goOnButton = nullptr; // covers the screen: a tap anywhere goes on
    ParticleBurst* confetti = nullptr; // between the backdrop and the card

    static constexpr float kOpening = 0.6f; // seconds in which taps are not taken
    static constexpr const char* kFanfare = "fanfare"; // its sound, played by nothing else

    // Where the player goes after a category: the next one in list order that still has puzzles to
    // play (after the finished one, then from the top), whether its card is open by the unlocking
    // thresholds and how many solved puzzles it still needs, or none left at all.
    struct Next {
        std::string name;       // empty: every category is done
        std::string localizedName;
        bool open = false;
        int64_t missing = 0;    // puzzles still to solve before its card opens
    };
    static Next NextAfter(DataManager& data, const std::string& finished);

    // Shows the celebration for `finished`, the category whose last puzzle was just solved.
    void Show(const std::string& finished);
    // Goes on (once): the tap and Enter end here.
    void GoOn();
    bool shown() const { return shown_; }
    const Next& next() const { return next_; }

    void Awake() override;
    void Update() override;

private:
    void FillTexts();
    void OnTap();

    Next next_;
    bool shown_ = false;
    bool wentOn_ = false;
    float shownFor_ = 0;
};

} // namespace pictavo
