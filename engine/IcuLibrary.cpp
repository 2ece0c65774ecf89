#include "engine/IcuLibrary.h"

#include "engine/Log.h"

#include <dlfcn.h>
#include <unicode/uvernum.h>

#include <future>
#include <mutex>
#include <string>
#include <type_traits>

namespace pictavo {
namespace {
// ICU's functions carry its version in their exported names (ubrk_open is ubrk_open_72): the name as
// the header spells it after that renaming, so the functions found are the ones the header describes.
#define PICTAVO_ICU_NAME_(f) #f
#define PICTAVO_ICU_NAME(f) PICTAVO_ICU_NAME_(f)

constexpr const char* kFile = "libicuuc.so." U_ICU_VERSION_SHORT;

// Every function or none: a half-loaded library would crash at the first missing call.
bool LoadAll(void* library, IcuLibrary& icu) {
    std::string missing;
    auto load = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library, name));
        if (!fn) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    load(icu.strFromUTF8WithSub, PICTAVO_ICU_NAME(u_strFromUTF8WithSub));
    load(icu.strToUTF8, PICTAVO_ICU_NAME(u_strToUTF8));
    load(icu.brkOpen, PICTAVO_ICU_NAME(ubrk_open));
    load(icu.brkFirst, PICTAVO_ICU_NAME(ubrk_first));
    load(icu.brkNext, PICTAVO_ICU_NAME(ubrk_next));
    load(icu.brkClose, PICTAVO_ICU_NAME(ubrk_close));
    load(icu.casemapOpen, PICTAVO_ICU_NAME(ucasemap_open));
    load(icu.casemapClose, PICTAVO_ICU_NAME(ucasemap_close));
    load(icu.utf8ToUpper, PICTAVO_ICU_NAME(ucasemap_utf8ToUpper));
    load(icu.utf8ToLower, PICTAVO_ICU_NAME(ucasemap_utf8ToLower));
    load(icu.toupper, PICTAVO_ICU_NAME(u_toupper));
    load(icu.tolower, PICTAVO_ICU_NAME(u_tolower));
    load(icu.getIntPropertyValue, PICTAVO_ICU_NAME(u_getIntPropertyValue));
    load(icu.hasBinaryProperty, PICTAVO_ICU_NAME(u_hasBinaryProperty));
    load(icu.isUUppercase, PICTAVO_ICU_NAME(u_isUUppercase));
    load(icu.isULowercase, PICTAVO_ICU_NAME(u_isULowercase));
    load(icu.getNFCInstance, PICTAVO_ICU_NAME(unorm2_getNFCInstance));
    load(icu.normalize, PICTAVO_ICU_NAME(unorm2_normalize));
    if (missing.empty()) return true;
    Log::Error(std::string(kFile) + " has no " + missing + ": text follows ASCII's rules only");
    return false;
}

std::once_flag opened;
IcuLibrary library{};
const IcuLibrary* loaded = nullptr;
std::future<void> ahead; // the thread opening it, waited for at exit at the latest
std::mutex aheadMutex;

void Open() {
    void* handle = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::Error(std::string("ICU could not be opened (") + (why ? why : kFile) + "): text follows ASCII's rules only");
        return;
    }
    // A library that failed is left open: unloading it is not worth the risk.
    if (LoadAll(handle, library)) loaded = &library;
}
} // namespace

const IcuLibrary* IcuLibrary::Get() {
    std::call_once(opened, Open); // waits while the thread from LoadAhead is opening it
    return loaded;
}

void IcuLibrary::LoadAhead() {
    std::lock_guard<std::mutex> lock(aheadMutex);
    if (ahead.valid()) return;
    ahead = std::async(std::launch::async, [] { Get(); });
}

} // namespace pictavo
