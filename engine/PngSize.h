#pragma once
// A PNG picture's size from the start of its file: the signature, then the header chunk (which comes
// first in every PNG) with the width and the height.
#include <string>
#include <string_view>

namespace pictavo {

// False, with the reason in *error, when `bytes` are no PNG, or one of no size or wider or taller
// than 16384 (which no renderer takes).
bool PngSize(std::string_view bytes, int* width, int* height, std::string* error);

} // namespace pictavo
