#pragma once
// The game's three folders and file access:
//  - streaming assets: read-only content shipped with the game, read through one package loader
//    (on a phone this reads inside the installed package);
//  - persistent data: writable, kept between runs (saves, preferences, cached language files);
//  - application data: where the authoring project's resources live.
// Every write is atomic: temporary file, flush, rename, then a sync of the folder, so a crash or a power
// cut never leaves a half-written file and a write reported done stays done.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pictavo {

// Reads a file from the installed package. The default reads plain files; a backend may replace it.
using PackageReader = std::function<std::optional<std::string>(const std::string& fullPath)>;
// Told after every file the game wrote, moved or deleted (a browser copies the folder to its storage).
using ChangeListener = std::function<void(const std::string& path)>;

class Files {
public:
    static void SetStreamingAssetsPath(std::string path);
    static void SetPersistentDataPath(std::string path);
    static void SetDataPath(std::string path);
    static void SetResourcesPath(std::string path);
    static const std::string& StreamingAssetsPath();
    static const std::string& PersistentDataPath();
    static const std::string& DataPath();
    static const std::string& ResourcesPath();

    static void SetPackageReader(PackageReader reader);
    static std::optional<std::string> ReadPackageFile(const std::string& fullPath);
    static void SetChangeListener(ChangeListener listener);

    static std::string Combine(const std::string& folder, const std::string& name);
    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadAll(const std::string& path);
    // Writes through a temporary file of its own (TemporaryName, created exclusively) and a rename; on
    // failure (a full or read-only disk, the file-size limit) the old file stays, the temporary file
    // is removed and false is returned.
    static bool WriteAtomic(const std::string& path, const std::string& content);
    // "<path>.<process id>.<count>.tmp": a new name at every call, so two writers of one file (two
    // games on one folder) never share, empty or rename each other's temporary file.
    static std::string TemporaryName(const std::string& path);
    // Removes the temporary files ("saves.json.<pid>.<n>.tmp", and "saves.json.tmp" of older
    // versions) that writes killed before their rename left in `folder`: each holds at most a cut-off
    // newer copy of a file that is still whole. Only for a folder no other running game writes (the
    // one whose DataFolderLock is held): another game's temporary file may be a write under way.
    static void RemoveLeftoverTemporaries(const std::string& folder);

    // The persistent data folder is another running game's (a second window on it): nothing inside it
    // is written, moved or deleted, so nothing this game does can overwrite the other's files.
    static void SetPersistentDataHeldElsewhere(bool heldElsewhere);
    static bool PersistentDataHeldElsewhere();
    // False for a path inside the persistent data folder while another game holds it.
    static bool MayWrite(const std::string& path);
    static bool Delete(const std::string& path);
    static bool Move(const std::string& from, const std::string& to);
    static std::vector<std::string> List(const std::string& folder); // file names, sorted
    static bool MakeDirectories(const std::string& folder);

    // A file that cannot be read is kept beside itself under the first free name of "<path>.corrupt",
    // "<path>.corrupt.1", "<path>.corrupt.2", ..., so an older copy kept aside is never replaced.
    static std::string AsideName(const std::string& path);
    // Moves the file at `path` aside; the name it now has, or nothing when it could not be moved.
    static std::optional<std::string> MoveAside(const std::string& path);
    // Writes `content` (the file's text) aside and leaves the file in place; the name, or nothing.
    static std::optional<std::string> CopyAside(const std::string& path, const std::string& content);

    // A relative name that stays inside its folder: no "..", no absolute path, no drive, not empty.
    static bool IsSafeRelativeName(const std::string& name);
    // A plain name: IsSafeRelativeName and no path separator at all.
    static bool IsPlainName(const std::string& name);
};

} // namespace pictavo
