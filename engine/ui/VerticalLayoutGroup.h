#pragma once
// Children stacked top to bottom (the category list, answer rows). See LinearLayoutGroup.
#include "engine/ui/LinearLayoutGroup.h"

namespace pictavo {

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace pictavo
