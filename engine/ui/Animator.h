#pragma once
// Bool parameters that play a clip when they change (the pressed look of the game's buttons).
// "isPressed" is there from the start: true plays "PressIn" (scale to 0.94), false "PressOut"
// (a spring back to 1). A change stops the tweens of the previous change.
#include "engine/Component.h"
#include "engine/ui/Animation.h"

#include <map>
#include <string>
#include <vector>

namespace pictavo {

class Animator : public Component {
public:
    Animator();

    // Declares a parameter and what to play when it turns true and when it turns false.
    void AddBool(const std::string& name, Animation::Clip onTrue, Animation::Clip onFalse, bool initial = false);
    void SetBool(const std::string& name, bool value); // unknown names are logged
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const { return params_.count(name) > 0; }
    bool IsInTransition() const;

private:
    struct Param {
        bool value = false;
        Animation::Clip onTrue, onFalse;
    };
    std::map<std::string, Param> params_;
    std::vector<TweenId> tweens_;
};

} // namespace pictavo
