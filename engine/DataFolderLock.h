#pragma once
// One running game at a time writes a data folder (two windows, or a window and the script runner,
// on one folder would otherwise save over each other). The game that starts first takes an advisory
// lock on "pictavo.lock" in the folder (flock) and holds it while it runs; the system drops it when
// the process ends, however it ends, so a crash never leaves the folder locked. A game that finds the
// lock taken plays without writing the folder. In the browser the page takes a Web Lock for the
// whole origin before the game starts (site/boot.js), and this lock is always held.
#include <string>

namespace pictavo {

class DataFolderLock {
public:
    enum class State {
        Held,          // this game is the folder's only writer
        TakenElsewhere, // another running game holds the folder
        Unavailable,   // no lock file can be made or locked here (a read-only folder, a file system without locks)
    };
    static constexpr const char* kFileName = "pictavo.lock";

    // Tries once, without waiting.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock(); // lets the folder go
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }

private:
    [[maybe_unused]] int fd_ = -1; // the lock file, held open (none in the browser)
    State state_ = State::Unavailable;
};

} // namespace pictavo
