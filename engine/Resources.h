#pragma once
// The resource loader: pictures by path under the resources folder, loaded once and kept while they
// are in use or among the recently used ones (up to a memory budget).
// Paths may use "\" or "/" between folders and come without extension ("animals/3", "Hints\solve_puzzle").
// A path that would leave the resources folder loads nothing and is logged.
#include "engine/Renderer.h"

#include <cstddef>
#include <string>

namespace pictavo {

class Resources {
public:
    static TexturePtr LoadTexture(const std::string& path);
    // A picture that content may leave out (a thumbnail): null, and nothing logged, when there is
    // no such file.
    static TexturePtr LoadOptionalTexture(const std::string& path);
    // A picture from a path relative to the assets folder with extension ("ui/panel.png").
    static TexturePtr LoadAssetTexture(const std::string& relativePath);
    static std::string AssetsPath();
    static void SetAssetsPath(std::string path);
    static void ClearCache();
    // What the recently used pictures take (width × height × 4 bytes each).
    static size_t CachedBytes();
    // A phone's share: the screens a player goes back and forth between (the interface art, the
    // category pictures, one category's grid and the board, about 14.5 MiB) stay loaded; puzzle
    // pictures seen before that are loaded again when shown again.
    static constexpr size_t kCacheBytes = 16u << 20;
    static constexpr size_t kCacheEntries = 256;
    static std::string Normalise(const std::string& path); // "\" → "/"
};

} // namespace pictavo
