#pragma once
// Something that plays the game from outside between frames: the scripted player, a benchmark, a
// test. The loop calls BeforeFrame before each Tick, keeps running frames while it is awake, and
// stops once it is finished.
namespace pictavo {

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Between two frames: queue input, take screenshots, check what the last frame showed.
    virtual void BeforeFrame(float dt) = 0;
    // True while it waits on frames or time (the loop must not sleep then).
    virtual bool KeepsAwake() const { return true; }
    virtual bool Finished() const = 0;
    virtual int ExitCode() const { return 0; }
};

} // namespace pictavo
