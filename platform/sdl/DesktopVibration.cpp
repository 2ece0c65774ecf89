#include "platform/sdl/DesktopVibration.h"

#include "engine/Log.h"

#include <algorithm>

namespace pictavo {

DesktopVibration::~DesktopVibration() { CloseControllers(); }

void DesktopVibration::CloseControllers() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
}

DesktopVibration::Rumble DesktopVibration::EffectRumble(int effect) {
    switch (effect) {
    case 1: return {0x5000, 0x9000, 90};   // double click: one longer buzz
    case 2: return {0x1800, 0x3000, 20};   // tick
    case 5: return {0xC000, 0xFFFF, 60};   // heavy click
    default: return {0x4000, 0x8000, 35};  // click and anything else
    }
}

DesktopVibration::Rumble DesktopVibration::ImpactRumble(int strength) {
    switch (std::clamp(strength, 0, 2)) {
    case 0: return {0x2000, 0x4000, 20};
    case 1: return {0x5000, 0x9000, 35};
    default: return {0xC000, 0xFFFF, 50};
    }
}

void DesktopVibration::PlayPredefined(int effect) {
    Log::Info("vibrate effect " + std::to_string(effect));
    Send(EffectRumble(effect));
}

void DesktopVibration::HapticImpact(int strength) {
    Log::Info("haptic impact " + std::to_string(strength));
    Send(ImpactRumble(strength));
}

void DesktopVibration::Send(const Rumble& rumble) {
    for (auto& [id, controller] : controllers_)
        if (SDL_GameControllerRumble(controller, rumble.low, rumble.high, rumble.milliseconds) == 0) ++rumblesSent_;
}

void DesktopVibration::OpenControllers() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) ControllerAdded(i);
}

void DesktopVibration::ControllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (controllers_.count(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("Could not open a game controller: ") + SDL_GetError());
        return;
    }
    controllers_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed") +
              (SDL_GameControllerHasRumble(controller) ? " (rumbles for vibrations)" : " (no rumble)"));
}

void DesktopVibration::ControllerRemoved(SDL_JoystickID instance) {
    auto it = controllers_.find(instance);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    Log::Info("Game controller disconnected");
}

} // namespace pictavo
