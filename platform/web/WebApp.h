#pragma once
// Starts the game in the page: the backend on the canvas, the scripted player when the page asked
// for one, the first scene. Returns at once; the browser then drives the frames.
#include "engine/AppOptions.h"

#include <functional>
#include <string>

namespace pictavo {

class WebApp {
public:
    // The data folder the page mounted on the browser's storage before the game started.
    static std::string DefaultDataFolder() { return "/data"; }
    static int Run(const AppOptions& options, const std::string& scene, const std::function<void()>& onStarted);
    // The log goes to the page's console by level, from the level the page's address asked for
    // (warnings by default): called first thing, so no line reaches the console as stderr's warning.
    static void LogToConsole();
};

} // namespace pictavo
