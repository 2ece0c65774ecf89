#pragma once
// A label whose text comes from the language file: when its object starts, the text component on the
// same object shows the label text of `key`, upper-cased in the current culture when asked.
#include "engine/Component.h"
#include "game/data/Records.h"

namespace pictavo {

class LocalizedText : public Component {
public:
    ElementType key = ElementType::play_button;
    bool isToUpperNeeded = false;

    LocalizedText() = default;
    LocalizedText(ElementType k, bool toUpper) : key(k), isToUpperNeeded(toUpper) {}

    void Start() override;
};

} // namespace pictavo
