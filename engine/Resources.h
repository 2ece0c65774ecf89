#pragma once
// The resource loader: pictures by path under the resources folder, loaded once and cached.
// Paths may use "\" or "/" between folders and come without extension ("animals/3", "Hints\solve_puzzle").
// A path that would leave the resources folder loads nothing and is logged.
#include "engine/Renderer.h"

#include <string>

namespace pictavo {

class Resources {
public:
    static TexturePtr LoadTexture(const std::string& path);
    // A picture from a path relative to the assets folder with extension ("ui/panel.png").
    static TexturePtr LoadAssetTexture(const std::string& relativePath);
    static std::string AssetsPath();
    static void SetAssetsPath(std::string path);
    static void ClearCache();
    static std::string Normalise(const std::string& path); // "\" → "/"
};

} // namespace pictavo
