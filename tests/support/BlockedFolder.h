#pragma once
// A regular file where a folder was: nothing can be written into it, not even by root. Unblock (or
// the end of the scope) puts the folder back as it was.
#include <filesystem>
#include <fstream>
#include <string>

namespace pictavo::testing {

class BlockedFolder {
public:
    explicit BlockedFolder(std::string folder) : folder_(std::move(folder)) {
        std::filesystem::rename(folder_, folder_ + ".away");
        std::ofstream(folder_) << "not a folder";
    }
    ~BlockedFolder() { Unblock(); }
    BlockedFolder(const BlockedFolder&) = delete;
    BlockedFolder& operator=(const BlockedFolder&) = delete;
    void Unblock() {
        if (!std::filesystem::exists(folder_ + ".away")) return;
        std::filesystem::remove(folder_);
        std::filesystem::rename(folder_ + ".away", folder_);
    }

private:
    std::string folder_;
};

} // namespace pictavo::testing
