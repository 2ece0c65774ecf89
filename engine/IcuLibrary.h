#pragma once
// ICU's common library, opened at run time instead of when the process starts: mapping and
// relocating it cost about 2 ms of every start, and a first screen of plain ASCII text needs none of
// it (the text helpers cut and case-map ASCII themselves). LoadAhead opens it on a thread of its own
// while the first screen is built; the first rule asked for waits for that. Native builds only: the
// browser's text rules are its own.
#include <unicode/ubrk.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

namespace pictavo {

struct IcuLibrary {
    decltype(&u_strFromUTF8WithSub) strFromUTF8WithSub;
    decltype(&u_strToUTF8) strToUTF8;
    decltype(&ubrk_open) brkOpen;
    decltype(&ubrk_first) brkFirst;
    decltype(&ubrk_next) brkNext;
    decltype(&ubrk_close) brkClose;
    decltype(&ucasemap_open) casemapOpen;
    decltype(&ucasemap_close) casemapClose;
    decltype(&ucasemap_utf8ToUpper) utf8ToUpper;
    decltype(&ucasemap_utf8ToLower) utf8ToLower;
    decltype(&u_toupper) toupper;
    decltype(&u_tolower) tolower;
    decltype(&u_getIntPropertyValue) getIntPropertyValue;
    decltype(&u_hasBinaryProperty) hasBinaryProperty;
    decltype(&u_isUUppercase) isUUppercase;
    decltype(&u_isULowercase) isULowercase;
    decltype(&unorm2_getNFCInstance) getNFCInstance;
    decltype(&unorm2_normalize) normalize;

    // The library, opened at the first call (or waited for, if LoadAhead is opening it). Null when it
    // or one of its functions could not be found: logged once, and text then follows ASCII's rules.
    static const IcuLibrary* Get();
    // Starts opening it on a thread of its own; does nothing once it is open or being opened.
    static void LoadAhead();
};

} // namespace pictavo
