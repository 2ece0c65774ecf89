#include "engine/Resources.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/LruCache.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace pictavo {
namespace {
std::string gAssets = PICTAVO_ASSETS_DIR;
// Recently used pictures stay loaded up to a budget (a long session visits hundreds of puzzle
// pictures); older ones are let go and loaded again when needed. A picture still on screen is held by
// its Image, and `gLive` finds it again, so one file is never loaded twice at once.
LruCache<std::string, TexturePtr> gCache(Resources::kCacheEntries, Resources::kCacheBytes);
std::unordered_map<std::string, std::weak_ptr<Texture>> gLive;
// Paths found missing: a list of many entries without pictures asks for each of them again every
// time it is built, and the recently used pictures are too few to remember them all.
std::unordered_set<std::string> gMissing;
Renderer* gCacheOwner = nullptr;

size_t Bytes(const TexturePtr& texture) {
    return texture ? size_t(std::max(texture->width, 1)) * size_t(std::max(texture->height, 1)) * 4 : 1;
}

// gLive is swept when it has doubled since the last sweep: a screen that holds a thousand pictures
// at once (a long category list) would otherwise sweep it on every load.
size_t gSweepAt = 2 * Resources::kCacheEntries;

void ForgetExpired() {
    for (auto it = gLive.begin(); it != gLive.end();) it = it->second.expired() ? gLive.erase(it) : std::next(it);
    gSweepAt = std::max(2 * Resources::kCacheEntries, 2 * gLive.size());
}

TexturePtr LoadCached(const std::string& fullPath, bool optional = false) {
    Renderer* renderer = Engine::Get().services().renderer;
    if (!renderer) return nullptr;
    if (renderer != gCacheOwner) {
        Resources::ClearCache();
        gCacheOwner = renderer;
    }
    if (TexturePtr* found = gCache.Find(fullPath)) return *found;
    if (gMissing.count(fullPath)) return nullptr;
    if (auto live = gLive.find(fullPath); live != gLive.end())
        if (TexturePtr texture = live->second.lock()) return gCache.Put(fullPath, texture, Bytes(texture));
    TexturePtr texture = optional && !Files::Exists(fullPath) ? nullptr : renderer->LoadTexture(fullPath);
    if (!texture) {
        gMissing.insert(fullPath); // no repeated disk probes
        return nullptr;
    }
    if (gLive.size() >= gSweepAt) ForgetExpired();
    gLive[fullPath] = texture;
    return gCache.Put(fullPath, texture, Bytes(texture));
}
} // namespace

std::string Resources::Normalise(const std::string& path) {
    std::string out = path;
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

namespace {
TexturePtr LoadResource(const std::string& path, bool optional) {
    const std::string rel = Resources::Normalise(path);
    if (!Files::IsSafeRelativeName(rel)) {
        Log::Error("Refused to load the resource \"" + path + "\": the path leaves the resources folder");
        return nullptr;
    }
    return LoadCached(Files::Combine(Files::ResourcesPath(), rel + ".png"), optional);
}
} // namespace

TexturePtr Resources::LoadTexture(const std::string& path) { return LoadResource(path, false); }
TexturePtr Resources::LoadOptionalTexture(const std::string& path) { return LoadResource(path, true); }

TexturePtr Resources::LoadAssetTexture(const std::string& relativePath) {
    if (!Files::IsSafeRelativeName(relativePath)) {
        Log::Error("Refused to load the asset \"" + relativePath + "\"");
        return nullptr;
    }
    return LoadCached(Files::Combine(gAssets, relativePath));
}

std::string Resources::AssetsPath() { return gAssets; }
void Resources::SetAssetsPath(std::string path) { gAssets = std::move(path); }
void Resources::ClearCache() {
    gCache.Clear();
    gLive.clear();
    gMissing.clear();
    gSweepAt = 2 * Resources::kCacheEntries;
}

size_t Resources::CachedBytes() { return gCache.cost(); }

} // namespace pictavo
