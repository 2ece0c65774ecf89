#pragma once
// How the libraries the game opens at run time (TtfLibrary, PngLibrary) are opened: by the file
// name the build was made against (its soname), so the library is the one the header describes,
// and its functions taken every one or none (a half-loaded library would crash at its first
// missing call). A library that failed is left loaded: unloading it is not worth the risk.
#include "engine/Log.h"

#include <SDL2/SDL.h>

#include <string>
#include <type_traits>

namespace pictavo {

// Opens `file` and hands `each` a `load(function, name)` to call for every function it needs.
// False, with one line that begins with `effect` ("No text"), when the file or a function is
// missing; `what` names the library in that line ("the text library").
template <class Each>
bool OpenAtRunTime(const char* file, const std::string& effect, const std::string& what, Each each) {
    void* handle = SDL_LoadObject(file);
    if (!handle) {
        Log::Error(effect + ": " + SDL_GetError());
        return false;
    }
    std::string missing;
    each([&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(handle, name));
        if (!fn) missing += (missing.empty() ? "" : ", ") + std::string(name);
    });
    if (missing.empty()) return true;
    Log::Error(effect + ": " + what + " " + file + " has no " + missing);
    return false;
}

} // namespace pictavo
