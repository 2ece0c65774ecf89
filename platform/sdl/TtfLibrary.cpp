#include "platform/sdl/TtfLibrary.h"

#include "engine/Log.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <type_traits>

namespace pictavo {
namespace {

// Every function or none: a half-loaded library would crash at the first missing call.
bool LoadAll(void* library, TtfLibrary& ttf) {
    std::string missing;
    auto load = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(library, name));
        if (!fn) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    load(ttf.Init, "TTF_Init");
    load(ttf.WasInit, "TTF_WasInit");
    load(ttf.Quit, "TTF_Quit");
    load(ttf.OpenFontRW, "TTF_OpenFontRW");
    load(ttf.CloseFont, "TTF_CloseFont");
    load(ttf.SetFontSize, "TTF_SetFontSize");
    load(ttf.SetFontKerning, "TTF_SetFontKerning");
    load(ttf.SetFontHinting, "TTF_SetFontHinting");
    load(ttf.SizeUTF8, "TTF_SizeUTF8");
    load(ttf.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    load(ttf.GlyphIsProvided32, "TTF_GlyphIsProvided32");
    load(ttf.FontAscent, "TTF_FontAscent");
    load(ttf.FontHeight, "TTF_FontHeight");
    if (missing.empty()) return true;
    Log::Error(std::string("No text: the text library ") + PICTAVO_TTF_LIBRARY + " has no " + missing);
    return false;
}

std::once_flag opened;
TtfLibrary library{};
std::atomic<const TtfLibrary*> loaded{nullptr};

void Open() {
    // The file name the build was made against (its soname), so the library is the one the header
    // describes. A library that failed is left loaded: unloading it is not worth the risk.
    void* handle = SDL_LoadObject(PICTAVO_TTF_LIBRARY);
    if (!handle) {
        Log::Error(std::string("No text: ") + SDL_GetError());
        return;
    }
    if (!LoadAll(handle, library)) return;
    if (!library.WasInit() && library.Init() != 0) {
        Log::Error(std::string("No text: SDL2_ttf could not start: ") + SDL_GetError());
        return;
    }
    loaded = &library;
}
} // namespace

const TtfLibrary* TtfLibrary::Get() {
    std::call_once(opened, Open);
    return loaded;
}

bool TtfLibrary::Loaded() { return loaded != nullptr; }

void TtfLibrary::LoadAhead() {
    static std::mutex mutex;
    static std::future<void> ahead; // waited for at exit at the latest
    std::lock_guard<std::mutex> lock(mutex);
    if (!ahead.valid()) ahead = std::async(std::launch::async, [] {
        Get();
        SDL_TLSCleanup(); // SDL's error text for this thread, if it set one
    });
}

} // namespace pictavo
