#pragma once
// A file's bytes, held for as long as something reads them (a font reads its file while open):
// mapped from the page cache when it is a plain file, so nothing is copied and the memory is the
// system's to share, else read whole through the game's package reader (engine/Files).
#include <cstddef>
#include <memory>
#include <string>

namespace pictavo {

class FileBytes {
public:
    // Null when the file is missing, unreadable or empty.
    static std::shared_ptr<const FileBytes> Open(const std::string& path);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    const char* data() const { return map_ ? static_cast<const char*>(map_) : read_.data(); }
    size_t size() const { return map_ ? mapped_ : read_.size(); }

private:
    FileBytes() = default;
    void* map_ = nullptr;
    size_t mapped_ = 0;
    std::string read_;
};

} // namespace pictavo
