#include "engine/PngSize.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pictavo {
namespace {
uint32_t BigEndian32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
} // namespace

bool ReadPngSize(const std::string& path, int* width, int* height, std::string* error) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        *error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    std::setvbuf(in, nullptr, _IONBF, 0);
    unsigned char head[24] = {}; // signature, header length and type, width, height
    const bool read = std::fread(head, 1, sizeof head, in) == sizeof head;
    std::fclose(in);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!read || !std::equal(kSignature, kSignature + 8, head)) {
        *error = "not a PNG file";
        return false;
    }
    if (std::memcmp(head + 12, "IHDR", 4) != 0) {
        *error = "no header chunk";
        return false;
    }
    *width = int(BigEndian32(head + 16));
    *height = int(BigEndian32(head + 20));
    return true;
}

} // namespace pictavo
