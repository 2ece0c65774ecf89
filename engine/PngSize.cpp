#include "engine/PngSize.h"

#include <cstdint>

namespace pictavo {
namespace {
uint32_t BigEndian32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
constexpr uint32_t kLargest = 16384;
} // namespace

bool PngSize(std::string_view bytes, int* width, int* height, std::string* error) {
    // The signature, the header's length and type, its width and height.
    if (bytes.size() < 24 || !bytes.starts_with(kSignature)) {
        *error = "not a PNG file";
        return false;
    }
    if (bytes.substr(12, 4) != "IHDR") {
        *error = "no header chunk";
        return false;
    }
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint32_t w = BigEndian32(head + 16), h = BigEndian32(head + 20);
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) {
        *error = "unsupported picture size";
        return false;
    }
    *width = int(w);
    *height = int(h);
    return true;
}

} // namespace pictavo
