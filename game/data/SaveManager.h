#pragma once
// The save store: the coin balance and one progress record per category, kept in memory and written
// whole to "saves.json" when a caller asks. Records are shared: GetDirectoryState hands out the
// stored record itself, so a change through any holder is a change of the save data.
//
// Safety of the file: a write goes through a temporary file and a rename, so an interrupted write
// never leaves a cut or empty file; a failed write keeps the previous file and the data in memory.
// A file that cannot be read (not JSON, not an object, nested too deep: engine/JsonText.h) is never
// thrown away: it is moved aside as "saves.json.corrupt" (".corrupt.1", ".corrupt.2", ... when older
// ones exist) and a new save is started. A file that is readable but holds damaged values is repaired
// field by field (SaveReader), bytes that are not UTF-8 read as U+FFFD first; each repair is logged
// and the original is copied aside the same way.
#include "game/data/Records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pictavo {

class SaveManager {
public:
    DataToSave saveData;

    // Loads the store from `path`; with no file there, a new save with `startCoins` coins (nothing is
    // written until the first Save).
    SaveManager(const std::string& path, int32_t startCoins);

    DataToSave LoadDataFromJson(const std::string& path);
    // Writes the whole store to `path`; false (and a log line) when it could not be written.
    bool Save(const std::string& path);
    bool SaveDataToJson(const std::string& path);

    // Removes every entry of that category, then appends `current` itself (not a copy).
    void SetDirectoryState(const LevelInfoRef& current);
    // The stored record, or a fresh LevelInfo(dirName, 1) that is not added to the store.
    LevelInfoRef GetDirectoryState(const std::string& dirName) const;
    void SetCoinsData(int32_t coins);
    int32_t GetCoins() const;
    // Names of all stored categories, in list order.
    std::vector<std::string> GetUnlockedDirectories() const;
    // lettersOppened = 0 in every entry (memory only).
    void ZeroingLetters();

    // The indented JSON text that Save writes.
    std::string ToJson() const;

private:
    // Moves an unreadable file out of the way; false when it could be neither moved nor copied.
    bool MoveAside(const std::string& path, const std::string& content);
    // Logs the repairs of a damaged file and copies the original aside.
    void KeepOriginal(const std::string& path, const std::string& content, const std::vector<std::string>& repairs);

    int32_t startCoins_ = 0;
    // Set when an unreadable file could not be put aside: it is then never overwritten.
    std::string protectedPath_;
};

} // namespace pictavo
