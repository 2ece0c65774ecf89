#pragma once
// Per-child settings read by the layout groups. Sizes below zero mean "not set". A child with
// ignoreLayout keeps its own rectangle (a tile flying to a slot, a badge pinned to a corner).
#include "engine/Component.h"

namespace pictavo {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1; // share of the leftover space
};

} // namespace pictavo
