#pragma once
// Vibration on a desktop: there is no motor, so each effect is written to the log, and a connected
// game controller rumbles (the backend forwards controller plug and unplug events).
#include "engine/Services.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>

namespace pictavo {

class DesktopVibration : public VibrationService {
public:
    struct Rumble {
        uint16_t low = 0, high = 0; // motor strengths, 0..0xFFFF
        uint32_t milliseconds = 0;
        bool operator==(const Rumble&) const = default;
    };

    DesktopVibration() = default;
    ~DesktopVibration() override;
    DesktopVibration(const DesktopVibration&) = delete;
    DesktopVibration& operator=(const DesktopVibration&) = delete;

    bool SupportsPredefinedEffects() const override { return true; }
    void PlayPredefined(int effect) override;
    void HapticImpact(int strength) override;

    // Opens every controller already connected (needs SDL's game controller subsystem).
    void OpenControllers();
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(SDL_JoystickID instance);
    void CloseControllers(); // before SDL shuts down
    int ControllerCount() const { return int(controllers_.size()); }
    int RumblesSent() const { return rumblesSent_; }

    // The phone's predefined effects (click 0, double click 1, tick 2, heavy click 5) as rumbles.
    static Rumble EffectRumble(int effect);
    static Rumble ImpactRumble(int strength); // 0 light, 1 medium, 2 heavy

private:
    void Send(const Rumble& rumble);
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    int rumblesSent_ = 0;
};

} // namespace pictavo
