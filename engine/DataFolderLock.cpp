#include "engine/DataFolderLock.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pictavo {

#ifdef __EMSCRIPTEN__
// The page took the Web Lock before the game started (and passed --data-held-elsewhere when another
// tab holds it); a lock file would only be copied into the browser's storage.
DataFolderLock::DataFolderLock(const std::string&) : state_(State::Held) {}
DataFolderLock::~DataFolderLock() = default;
#else
namespace {
void CannotLock(const std::string& path) {
    Log::Warning("The data folder cannot be locked (" + path + ": " + std::strerror(errno) +
                 "): a second window on it would not be noticed");
}
} // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = Files::Combine(folder, kFileName);
    // Read-only is enough for flock. Close-on-exec: a program the game starts (the browser a link
    // opens) must not keep the folder locked after the game has ended.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        CannotLock(path);
        return;
    }
    int locked;
    do locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::TakenElsewhere : State::Unavailable;
    if (state_ == State::Unavailable) CannotLock(path);
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_); // closing the only descriptor drops the lock
}
#endif

} // namespace pictavo
