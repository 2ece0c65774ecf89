#pragma once
// The main menu's continue card: the category played last, with its picture, name and level, opens
// its board in one tap. Hidden for a new player, and for a category finished or gone from the
// catalogue.
#include "engine/Component.h"

#include <string>

namespace pictavo {

class Image;
class Text;
class Button;

class ContinueCard : public Component {
public:
    Image* thumbnail = nullptr;
    Text* categoryText = nullptr;
    Text* levelText = nullptr;
    Button* button = nullptr;

    void OnEnable() override; // shows the card for the category played last, or hides it
    void OnDisable() override;

    // The category the card offers now; empty when it is hidden.
    const std::string& category() const { return category_; }
    // Remembers the category whose board is being played (the gameplay scene calls it).
    static void NotePlayed(const std::string& category);

private:
    void Open();
    std::string category_;
    int clickListener_ = 0;
};

} // namespace pictavo
