// Authoring operations of StaticBehaviors: the language names derived from the language files of
// the streaming-assets folder. They are not called while the game runs (see ContentTool).
#include "game/common/StaticBehaviors.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/data/DataManager.h"

#include <filesystem>

namespace pictavo {
namespace {
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

bool StaticBehaviors::CheckAndWriteFilenames() {
    DataManager* data = FindObjectOfType<DataManager>();
    const std::string& folder = Files::StreamingAssetsPath();
    std::error_code ec;
    if (!data || folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        Log::Error("Cant check languages names, DataManager is not founded on the scene");
        return false;
    }
    std::vector<std::string> files;
    for (const std::string& name : Files::List(folder))
        if (!EndsWith(name, ".meta")) files.push_back(name);
    std::vector<std::string> names = CutNames(files);
    // A file name without a stem (".json") would give an empty language name.
    std::erase_if(names, [](const std::string& name) { return name.empty(); });
    data->Languages = std::move(names);
    return true;
}

std::vector<std::string> StaticBehaviors::CutNames(const std::vector<std::string>& array) {
    std::vector<std::string> out;
    out.reserve(array.size());
    for (const std::string& path : array) {
        const size_t slash = path.find_last_of('\\');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        out.push_back(name.substr(0, name.find('.')));
    }
    return out;
}

} // namespace pictavo
