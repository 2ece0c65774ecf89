#include "platform/sdl/PngLibrary.h"

#include "platform/sdl/RuntimeLibrary.h"

#include <atomic>
#include <mutex>

namespace pictavo {
namespace {

std::once_flag opened;
PngLibrary library{};
std::atomic<const PngLibrary*> loaded{nullptr};

void Open() {
    const bool found = OpenAtRunTime(PICTAVO_PNG_LIBRARY, "No pictures", "the picture library", [](auto load) {
#define PICTAVO_PNG_LOAD(name) load(library.name, "png_" #name);
        PICTAVO_PNG_FUNCTIONS(PICTAVO_PNG_LOAD)
#undef PICTAVO_PNG_LOAD
    });
    if (found) loaded = &library;
}
} // namespace

const PngLibrary* PngLibrary::Get() {
    std::call_once(opened, Open);
    return loaded;
}

} // namespace pictavo
