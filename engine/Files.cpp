#include "engine/Files.h"

#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pictavo {
namespace {
std::string gStreaming = std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets";
std::string gResources = std::string(PICTAVO_ASSETS_DIR) + "/Resources";
std::string gPersistent = "pictavo-data";
std::string gDataPath = PICTAVO_ASSETS_DIR;
PackageReader gReader;
ChangeListener gChanged;
bool gHeldElsewhere = false;
void Changed(const std::string& path) {
    if (gChanged) gChanged(path);
}

// WriteAtomic adds this suffix and IsOwnTemporary looks for it, so both must keep using the same
// one or leftovers are no longer recognised.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kAsideSuffix = ".corrupt";

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose default ends the game on the
// spot. Ignored, the write fails with EFBIG instead and is handled like a full disk. Done once, before
// the first write.
void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
    static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)ignored;
#endif
}

// The system may accept fewer bytes than it was given, so the loop goes on from where the last
// call stopped: if 4 of 10 bytes are taken, the next call starts at offset 4 with 6 to go.
bool WriteWhole(int fd, const std::string& content) {
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        // A signal arrived before anything was written; the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, since retrying without progress could loop forever.
        if (n <= 0) return false;
        written += size_t(n);
    }
    return true;
}

// A rename lives in the folder: only once the folder is synced does a power cut keep it. A file
// system that cannot sync folders at all says EINVAL; nothing more can be done there.
bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// Cuts a trailing ".<digits>" off `name`; false when it has none.
bool CutNumber(std::string& name) {
    const size_t dot = name.find_last_not_of("0123456789");
    if (dot == std::string::npos || dot + 1 == name.size() || name[dot] != '.') return false;
    name.resize(dot);
    return true;
}

// "<file>.<pid>.<n>.tmp" (or "<file>.tmp", written by older versions) where <file> is one the game
// writes: a JSON file, or the copy of one kept aside ("saves.json.corrupt", "saves.json.corrupt.2").
// Nothing else is touched, in case the data folder chosen with --data-dir is shared with other programs.
bool IsOwnTemporary(const std::string& name) {
    if (!name.ends_with(kTemporarySuffix)) return false;
    std::string target = name.substr(0, name.size() - kTemporarySuffix.size());
    if (std::string numbered = target; CutNumber(numbered) && CutNumber(numbered)) target = numbered;
    CutNumber(target); // the number of a copy kept aside
    if (target.ends_with(kAsideSuffix)) target.resize(target.size() - kAsideSuffix.size());
    return target.ends_with(".json") && target != ".json";
}

// The path made absolute and tidied ("a/./b/../c" is "a/c"), with no slash at its end.
std::string Tidy(const std::string& path) {
    std::error_code ec;
    std::string tidy = fs::absolute(path, ec).lexically_normal().string();
    while (tidy.size() > 1 && tidy.back() == '/') tidy.pop_back();
    return tidy;
}

bool InHeldFolder(const std::string& path) {
    if (!gHeldElsewhere) return false;
    const std::string folder = Tidy(gPersistent), target = Tidy(path);
    return target == folder || target.starts_with(folder == "/" ? folder : folder + "/");
}

// Said at every refused write: the game goes on, the other game's files stay as they are.
bool Refused(const std::string& what, const std::string& path) {
    if (!InHeldFolder(path)) return false;
    Log::Info("Not " + what + " (another running game writes this data folder): " + path);
    return true;
}

// Opens a new temporary file for `path`, never one that exists: a name left by an earlier game
// whose process id this one has again is passed over.
int CreateTemporary(const std::string& path, std::string* name) {
    constexpr int kTries = 8; // each try is a new name; only leftovers of an earlier process take one
    for (int i = 0; i < kTries; ++i) {
        *name = Files::TemporaryName(path);
        const int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Any entry at all (file, folder, link) takes the name.
bool NameTaken(const std::string& path) {
    // Looks at the link itself rather than what it points to, so a link whose target is gone still
    // takes the name.
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}
} // namespace

void Files::SetStreamingAssetsPath(std::string path) { gStreaming = std::move(path); }
void Files::SetPersistentDataPath(std::string path) { gPersistent = std::move(path); }
void Files::SetDataPath(std::string path) { gDataPath = std::move(path); }
void Files::SetResourcesPath(std::string path) { gResources = std::move(path); }
const std::string& Files::StreamingAssetsPath() { return gStreaming; }
const std::string& Files::PersistentDataPath() { return gPersistent; }
const std::string& Files::DataPath() { return gDataPath; }
const std::string& Files::ResourcesPath() { return gResources; }

void Files::SetChangeListener(ChangeListener listener) { gChanged = std::move(listener); }

void Files::SetPackageReader(PackageReader reader) { gReader = std::move(reader); }

// Once a reader is set its answer is final: a file it does not find is not looked up on the disk.
std::optional<std::string> Files::ReadPackageFile(const std::string& fullPath) {
    if (gReader) return gReader(fullPath);
    return ReadAll(fullPath);
}

std::string Files::Combine(const std::string& folder, const std::string& name) {
    // An empty folder adds no slash, which would turn a relative name into one at the root of the
    // file system.
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Binary mode keeps the bytes as they are on disk, line endings included.
std::optional<std::string> Files::ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Copying an empty file sets the fail bit on ss, not on in, so an empty file comes back as an
    // empty string and not as a missing one.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool Files::WriteAtomic(const std::string& path, const std::string& content) {
    if (Refused("written", path)) return false;
    IgnoreFileSizeSignal();
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp;
    const int fd = CreateTemporary(path, &tmp);
    if (fd < 0) {
        Log::Error("Could not write " + path + ": cannot create the temporary file");
        return false;
    }
    const bool flushed = WriteWhole(fd, content) && ::fsync(fd) == 0;
    ::close(fd);
    if (!flushed || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        Log::Error("Could not write " + path + "; the previous file is kept");
        return false;
    }
    if (!SyncFolder(target.has_parent_path() ? target.parent_path().string() : ".")) {
        Log::Error("Wrote " + path + " but could not sync its folder; a power cut may still undo the write");
        return false;
    }
    Changed(path);
    return true;
}

std::string Files::TemporaryName(const std::string& path) {
    static std::atomic<uint64_t> count{0};
    const std::string suffix = "." + std::to_string(::getpid()) + "." + std::to_string(count++) + std::string(kTemporarySuffix);
    // A file name has at most 255 bytes: the suffix of a long one takes the place of its end.
    constexpr size_t kNameMax = 255;
    const size_t slash = path.find_last_of('/');
    const size_t nameLength = path.size() - (slash == std::string::npos ? 0 : slash + 1);
    const size_t cut = nameLength + suffix.size() > kNameMax ? nameLength + suffix.size() - kNameMax : 0;
    return path.substr(0, path.size() - std::min(cut, nameLength)) + suffix;
}

void Files::SetPersistentDataHeldElsewhere(bool heldElsewhere) { gHeldElsewhere = heldElsewhere; }
bool Files::PersistentDataHeldElsewhere() { return gHeldElsewhere; }
bool Files::MayWrite(const std::string& path) { return !InHeldFolder(path); }

void Files::RemoveLeftoverTemporaries(const std::string& folder) {
    if (Refused("cleaned", folder)) return;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& entry = it->path();
        std::error_code one;
        if (!IsOwnTemporary(entry.filename().string()) || it->is_directory(one)) continue;
        if (fs::remove(entry, one))
            Log::Warning("Removed " + entry.filename().string() + ", left behind by a write that was cut off");
    }
}

bool Files::Delete(const std::string& path) {
    if (Refused("deleted", path)) return false;
    std::error_code ec;
    const bool removed = fs::remove(path, ec);
    if (removed) Changed(path);
    return removed;
}

bool Files::Move(const std::string& from, const std::string& to) {
    if (Refused("moved", from) || Refused("moved onto", to)) return false;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) Changed(to);
    return !ec;
}

// A folder that is missing or cannot be opened gives an empty list. Subfolders are left out, and
// names sort by byte value, so capitals come before small letters.
std::vector<std::string> Files::List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::MakeDirectories(const std::string& folder) {
    std::error_code ec;
    if (!InHeldFolder(folder)) fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

std::string Files::AsideName(const std::string& path) {
    const std::string first = path + std::string(kAsideSuffix);
    std::string aside = first;
    // With "saves.json.corrupt" and "saves.json.corrupt.1" taken, the result is
    // "saves.json.corrupt.2". The name is only found, not reserved, so use it before anything else
    // can create it.
    for (int n = 1; NameTaken(aside); ++n) aside = first + "." + std::to_string(n);
    return aside;
}

std::optional<std::string> Files::MoveAside(const std::string& path) {
    std::string aside = AsideName(path);
    if (!Move(path, aside)) return std::nullopt;
    return aside;
}

std::optional<std::string> Files::CopyAside(const std::string& path, const std::string& content) {
    std::string aside = AsideName(path);
    if (!WriteAtomic(aside, content)) return std::nullopt;
    return aside;
}

bool Files::IsSafeRelativeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false;
    // System calls take the name as a C string and would stop at an embedded null, opening a
    // different file from the one checked.
    if (name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The <= lets a trailing separator yield one last empty part: for "a/" start becomes 2, equal
    // to the size, and the empty part is refused. For "a/b" start ends at 4 and the loop stops.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == ".." || part == "." || part.empty()) return false;
        start = end + 1;
    }
    return true;
}

bool Files::IsPlainName(const std::string& name) {
    return IsSafeRelativeName(name) && name.find_first_of("/\\") == std::string::npos;
}

} // namespace pictavo
