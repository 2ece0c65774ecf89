#pragma once
// The scripted player as the loop's frame driver: one Step of the script between two frames, the
// loop kept awake until the script is done, and the run's exit code from its result.
#include "engine/ScriptPlayer.h"
#include "platform/sdl/FrameDriver.h"

namespace pictavo {

class ScriptDriver : public FrameDriver {
public:
    explicit ScriptDriver(ScriptPlayer& player) : player_(player) {}
    void BeforeFrame(float dt) override;
    bool KeepsAwake() const override { return !player_.Done(); }
    bool Finished() const override { return player_.Done(); }
    // 0 when every command passed, 1 when one failed.
    int ExitCode() const override { return player_.Failed() ? 1 : 0; }

private:
    ScriptPlayer& player_;
};

} // namespace pictavo
