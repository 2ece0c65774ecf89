#include "platform/sdl/TtfLibrary.h"

#include "engine/Log.h"
#include "platform/sdl/RuntimeLibrary.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>

namespace pictavo {
namespace {

std::once_flag opened;
TtfLibrary library{};
std::atomic<const TtfLibrary*> loaded{nullptr};

void Open() {
    const bool found = OpenAtRunTime(PICTAVO_TTF_LIBRARY, "No text", "the text library", [](auto load) {
        load(library.Init, "TTF_Init");
        load(library.WasInit, "TTF_WasInit");
        load(library.Quit, "TTF_Quit");
        load(library.OpenFontRW, "TTF_OpenFontRW");
        load(library.CloseFont, "TTF_CloseFont");
        load(library.SetFontSize, "TTF_SetFontSize");
        load(library.SetFontKerning, "TTF_SetFontKerning");
        load(library.SetFontHinting, "TTF_SetFontHinting");
        load(library.SizeUTF8, "TTF_SizeUTF8");
        load(library.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
        load(library.GlyphIsProvided32, "TTF_GlyphIsProvided32");
        load(library.FontAscent, "TTF_FontAscent");
        load(library.FontHeight, "TTF_FontHeight");
    });
    if (!found) return;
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
