#pragma once
// Children side by side, left to right (an answer row, the hint buttons). See LinearLayoutGroup.
#include "engine/ui/LinearLayoutGroup.h"

namespace pictavo {

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

} // namespace pictavo
