#include "game/scenes/ContentTool.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/common/GameConfig.h"
#include "game/common/StaticBehaviors.h"
#include "game/data/DataManager.h"

#include <ostream>

namespace pictavo {
namespace {
std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}
} // namespace

int ContentTool::Run(const std::string& command, std::ostream& out) {
    if (command == "languages") return Languages(out);
    out << "unknown content tool command \"" << command << "\"; commands: languages\n";
    return 2;
}

int ContentTool::Languages(std::ostream& out) {
    // A scene of its own with the game data service, as the authoring project has it.
    Engine::RegisterScene("ContentTool", [] {
        auto* data = GameObject::Create("DataManager")->AddComponent<DataManager>();
        ApplyConfig(*data);
    });
    Engine::LoadSceneNow("ContentTool");
    const std::string& folder = Files::StreamingAssetsPath();
    out << "language files in " << folder << ":\n";
    for (const std::string& name : Files::List(folder)) out << "  " << name << "\n";
    if (!StaticBehaviors::CheckAndWriteFilenames()) {
        out << "Cant check languages names, DataManager is not founded on the scene\n";
        return 1;
    }
    const DataManager* data = FindObjectOfType<DataManager>();
    out << "languages offered: " << Join(data->Languages) << "\n";
    for (const std::string& language : data->Languages)
        if (!Files::Exists(Files::Combine(Files::ResourcesPath(), language + ".png")))
            out << "  no flag picture for " << language << " (" << language << ".png in the resources folder)\n";
    const auto& configured = GameConfig::Get().Languages;
    if (configured != data->Languages)
        out << "assets/config/game.json offers: " << Join(configured) << " (update it to match)\n";
    return 0;
}

} // namespace pictavo
