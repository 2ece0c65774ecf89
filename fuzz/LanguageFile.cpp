// A language file as a phone meets it: the installed copy, a cached copy from an earlier run, both,
// or an update of the installed copy over a good cached one (the first byte says which). The game
// data service starts with it, switches to a language that has no file, and the catalogue it kept
// is played as far as the level state, the answer rows and the challenge text.
#include "fuzz/FuzzWorld.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/GameObject.h"
#include "engine/TextUtil.h"
#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"
#include "game/gameplay/AnswerLayout.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/ShareMessages.h"

using namespace pictavo;
using pictavo::fuzz::FuzzWorld;

namespace {
constexpr size_t kDirs = 20, kPuzzles = 50; // enough to reach every kind of record, fast enough to run
constexpr const char* kGoodCache = R"({"tasksData": [{"name": "animals", "localizedName": "Animals", "gameType": 0,
    "orderNumber": 1, "Levels": [{"number": 1, "rightAnswer": "dog", "cost": 0, "openRange": [0, 1]}]}],
    "gameItems": [{"key": 0, "value": "Play"}], "randomLetters": ["a", "b", "c", "d", "e", "f", "g", "h", "i",
    "j", "k", "l", "m", "n", "o"]})";

bool ReadsAsLanguage(const std::string& text) {
    try {
        const auto json = ParseJsonText(text).value;
        return json.is_object() && (json.get<LocalizationData>(), true);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

DataManager* StartDataService() {
    auto* go = GameObject::Create("DataManager");
    Engine::Get().BeginConstruction();
    auto* data = go->AddComponent<DataManager>();
    ApplyConfig(*data, GameConfig{});
    data->Languages = {"english", "spanish"};
    Engine::Get().EndConstruction();
    return data;
}

void PlayCatalogue(DataManager& data) {
    size_t dirs = 0;
    for (const TasksDictionary* dir : data.SortedDirs()) {
        if (++dirs > kDirs) break;
        data.GetData(dir->name);
        LevelManager::Initialize();
        size_t puzzles = 0;
        for (const TaskExample& task : dir->Levels) {
            if (++puzzles > kPuzzles) break;
            LayoutAnswer(text::Graphemes(text::ToLower(task.rightAnswer)), task.openRange);
            ShareMessages::ChallengeString(task.rightAnswer, task.openRange);
        }
    }
    for (int key = 0; key <= int(ElementType::tomorrow_text); ++key) data.GetLocalizedValue(ElementType(key));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    FuzzWorld& world = FuzzWorld::Get();
    world.Clear();
    const int where = bytes[0] % 4; // 0 installed, 1 cached, 2 both, 3 installed over a good cache
    const std::string text = FuzzWorld::Text(bytes + 1, size - 1);
    const std::string cached = Files::Combine(world.dataDir, "english.json");
    if (where != 1) Files::WriteAtomic(Files::Combine(world.streamingDir, "english.json"), text);
    if (where == 1 || where == 2) Files::WriteAtomic(cached, text);
    if (where == 3) Files::WriteAtomic(cached, kGoodCache);

    DataManager* data = StartDataService();
    PlayCatalogue(*data);
    if (where == 1 && Files::ReadAll(cached) != text)
        FuzzWorld::Broken("the cached copy was changed although there was no installed copy");
    if (where == 3 && Files::ReadAll(cached) != kGoodCache && (Files::ReadAll(cached) != text || !ReadsAsLanguage(text)))
        FuzzWorld::Broken("a good cached copy was replaced by a text that does not read as a language file");
    data->LoadLocalizedText("spanish"); // no such file: back to the first language that loads
    PlayCatalogue(*data);
    return 0;
}
