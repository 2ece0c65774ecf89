#pragma once
// A PNG picture's size from the start of its file: the signature, then the header chunk (which comes
// first in every PNG) with the width and the height. Read unbuffered: only those 24 bytes are wanted,
// and a long list reads a thousand of them.
#include <string>

namespace pictavo {

// False, with the reason in *error, when the file cannot be opened or is no PNG.
bool ReadPngSize(const std::string& path, int* width, int* height, std::string* error);

} // namespace pictavo
