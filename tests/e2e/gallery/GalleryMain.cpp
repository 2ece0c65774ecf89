// pictavo_gallery: the widget gallery in a real window (or off screen), with the same command line
// as the game. Used by the real-window scripts in this folder.
#include "GalleryScene.h"

#include "engine/AppOptions.h"
#include "engine/Engine.h"
#include "platform/sdl/SdlApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace pictavo;

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const char* shots = std::getenv("PICTAVO_SCREENSHOT_DIR");
    const ParsedOptions parsed = ParseAppOptions(args, shots ? shots : "");
    if (!parsed.ok()) {
        std::fprintf(stderr, "pictavo_gallery: %s\n%s", parsed.error.c_str(), AppOptions::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.headless) {
        std::fprintf(stderr, "pictavo_gallery: the gallery runs on SDL only (window or --offscreen)\n");
        return 2;
    }
    SetAppOptions(parsed.options);
    std::string error;
    const std::string defaultData = (std::filesystem::temp_directory_path() / "pictavo-gallery").string();
    if (!SetUpFolders(parsed.options, defaultData, &error)) {
        std::fprintf(stderr, "pictavo_gallery: %s\n", error.c_str());
        return 1;
    }
    gallery::RegisterGalleryScene();
    const std::string scene = parsed.options.scene.empty() ? "Gallery" : parsed.options.scene;
    if (!Engine::HasScene(scene)) {
        std::fprintf(stderr, "pictavo_gallery: there is no scene named '%s'\n", scene.c_str());
        return 2;
    }
    return SdlApp::Run(parsed.options, scene);
}
