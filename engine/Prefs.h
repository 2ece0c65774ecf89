#pragma once
// The preferences store: integers and texts under string keys, kept as a JSON file ("prefs.json") in
// the persistent data folder. Every change is written at once (atomically). A file that cannot be read
// (not JSON, not an object, nested too deep: engine/JsonText.h) is moved aside as "prefs.json.corrupt"
// (".corrupt.1", ".corrupt.2", ... beside older ones) and the store starts empty; one with bytes that
// are not UTF-8 is read with U+FFFD in their place, and a copy of the original is kept aside the same way.
// GetInt reads a whole number written as text ("0") as that number, and holds one beyond an int at
// the nearest int.
#include <string>

namespace pictavo {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Drops the in-memory copy so the next access reads the file again (new persistent folder, tests).
    static void Reload();
    static std::string FilePath();
};

} // namespace pictavo
