#include "engine/Resources.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <unordered_map>

namespace pictavo {
namespace {
std::string gAssets = PICTAVO_ASSETS_DIR;
std::unordered_map<std::string, TexturePtr> gCache;
Renderer* gCacheOwner = nullptr;

TexturePtr LoadCached(const std::string& fullPath) {
    Renderer* renderer = Engine::Get().services().renderer;
    if (!renderer) return nullptr;
    if (renderer != gCacheOwner) {
        gCache.clear();
        gCacheOwner = renderer;
    }
    if (auto it = gCache.find(fullPath); it != gCache.end()) return it->second;
    TexturePtr texture = renderer->LoadTexture(fullPath);
    gCache[fullPath] = texture; // a miss is remembered too: no repeated disk probes
    return texture;
}
} // namespace

std::string Resources::Normalise(const std::string& path) {
    std::string out = path;
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

TexturePtr Resources::LoadTexture(const std::string& path) {
    const std::string rel = Normalise(path);
    if (!Files::IsSafeRelativeName(rel)) {
        Log::Error("Refused to load the resource \"" + path + "\": the path leaves the resources folder");
        return nullptr;
    }
    return LoadCached(Files::Combine(Files::ResourcesPath(), rel + ".png"));
}

TexturePtr Resources::LoadAssetTexture(const std::string& relativePath) {
    if (!Files::IsSafeRelativeName(relativePath)) {
        Log::Error("Refused to load the asset \"" + relativePath + "\"");
        return nullptr;
    }
    return LoadCached(Files::Combine(gAssets, relativePath));
}

std::string Resources::AssetsPath() { return gAssets; }
void Resources::SetAssetsPath(std::string path) { gAssets = std::move(path); }
void Resources::ClearCache() { gCache.clear(); }

} // namespace pictavo
