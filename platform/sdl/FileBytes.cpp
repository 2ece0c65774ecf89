#include "platform/sdl/FileBytes.h"

#include "engine/Files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pictavo {

std::shared_ptr<const FileBytes> FileBytes::Open(const std::string& path) {
    std::shared_ptr<FileBytes> bytes(new FileBytes);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* map = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            bytes->map_ = map;
            bytes->mapped_ = size_t(st.st_size);
        }
    }
    if (fd >= 0) ::close(fd);
    if (bytes->map_) return bytes;
    auto read = Files::ReadPackageFile(path); // not a plain file, or it would not map
    if (!read || read->empty()) return nullptr;
    bytes->read_ = std::move(*read);
    return bytes;
}

FileBytes::~FileBytes() {
    if (map_) munmap(map_, mapped_);
}

} // namespace pictavo
