#include "platform/sdl/PngLibrary.h"

#include "engine/Log.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <mutex>
#include <string>
#include <type_traits>

namespace pictavo {
namespace {

// Every function or none: a half-loaded library would crash at the first missing call.
bool LoadAll(void* library, PngLibrary& png) {
    std::string missing;
    auto load = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(library, name));
        if (!fn) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
#define PICTAVO_PNG_LOAD(name) load(png.name, "png_" #name);
    PICTAVO_PNG_FUNCTIONS(PICTAVO_PNG_LOAD)
#undef PICTAVO_PNG_LOAD
    if (missing.empty()) return true;
    Log::Error(std::string("No pictures: the picture library ") + PICTAVO_PNG_LIBRARY + " has no " + missing);
    return false;
}

std::once_flag opened;
PngLibrary library{};
std::atomic<const PngLibrary*> loaded{nullptr};

void Open() {
    // The file name the build was made against (its soname), so the library is the one the header
    // describes. A library that failed is left loaded: unloading it is not worth the risk.
    void* handle = SDL_LoadObject(PICTAVO_PNG_LIBRARY);
    if (!handle) {
        Log::Error(std::string("No pictures: ") + SDL_GetError());
        return;
    }
    if (LoadAll(handle, library)) loaded = &library;
}
} // namespace

const PngLibrary* PngLibrary::Get() {
    std::call_once(opened, Open);
    return loaded;
}

} // namespace pictavo
