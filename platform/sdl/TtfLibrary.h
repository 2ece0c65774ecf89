#pragma once
// SDL2_ttf, with FreeType, HarfBuzz and what they bring (GLib, Graphite, Brotli), opened at run time
// by the worker that opens the fonts instead of when the process starts: mapping and relocating
// them took over a millisecond of every start, before anything could be drawn. The first text
// measured or drawn waits for them.
#include <SDL2/SDL_ttf.h>

namespace pictavo {

struct TtfLibrary {
    decltype(&TTF_Init) Init;
    decltype(&TTF_WasInit) WasInit;
    decltype(&TTF_Quit) Quit;
    decltype(&TTF_OpenFontRW) OpenFontRW;
    decltype(&TTF_CloseFont) CloseFont;
    decltype(&TTF_SetFontSize) SetFontSize;
    decltype(&TTF_SetFontKerning) SetFontKerning;
    decltype(&TTF_SetFontHinting) SetFontHinting;
    decltype(&TTF_SizeUTF8) SizeUTF8;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended;
    decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32;
    decltype(&TTF_FontAscent) FontAscent;
    decltype(&TTF_FontHeight) FontHeight;

    // The library, opened and started (TTF_Init) at the first call, from any thread; later calls
    // wait for the first. Null when it (or one of its functions) could not be found, or would not
    // start: logged once, and no text is drawn.
    static const TtfLibrary* Get();
    // Starts opening it on a thread of its own; does nothing once it is open or being opened.
    static void LoadAhead();
    // True once Get has opened it: nothing of it needs undoing before then.
    static bool Loaded();
};

} // namespace pictavo
