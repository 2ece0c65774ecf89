#include "platform/web/Browser.h"

#include <cstdlib>

namespace pictavo::web {

std::string BrowserString(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

} // namespace pictavo::web
