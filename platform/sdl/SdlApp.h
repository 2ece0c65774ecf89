#pragma once
// Runs a game on the SDL backend with the options of the command line: the window (or the off-screen
// surface), the scene to open, the scripted player when a script is given, and the screenshot of an
// off-screen run. Shared by the game's executable and the widget gallery.
#include "engine/AppOptions.h"

#include <functional>
#include <string>

namespace pictavo {

class SdlApp {
public:
    // The scene must be registered, or empty for "no scene yet" (the background alone is shown).
    // Returns the process exit code: 0, 1 when the game could not start (no display...), or the
    // scripted player's result.
    // `onStarted` runs once the backend has installed its services, before the scene loads (the
    // game installs its phone services there).
    static int Run(const AppOptions& options, const std::string& scene, const std::function<void()>& onStarted = {});
    // Pictures, text runs and the GL driver's textures are blocks of a megabyte or so, made and
    // freed all session long: each is then a mapping of its own, given back to the system when it
    // is freed (Run does this first).
    static void GiveBigBlocksBack();
};

} // namespace pictavo
