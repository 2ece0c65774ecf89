/*
 * Drives whole scenes through the headless backend and prepares the files they read. A test writes
 * its catalogue and save first, boots a scene, then finds objects and clicks or taps them. Lookups
 * go from a path or name to an object and on to its component, and clicks and taps end in Step, so
 * the effects of the input have had a frame to run. All file changes land below the per-test data
 * folder, which the base fixture deletes afterwards.
 */
#include "support/MenuFixture.h"

#include "engine/Engine.h"
#include "game/data/DataManager.h"
#include "game/scenes/GameScenes.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace pictavo::testing {
namespace {
// "a/b/c": the path below the root, or "b/c" below the first object named "a" anywhere in it.
GameObject* FindIn(GameObject* root, const std::string& pathOrName) {
    // The exact path wins over the name search. "Card/Title" is tried below the root first, then
    // as "Title" below the first object found by the name "Card"; a later object with the same
    // name is not tried. Without a slash the whole string is the name.
    if (GameObject* found = root->Find(pathOrName)) return found;
    const size_t slash = pathOrName.find('/');
    GameObject* first = root->FindDeep(pathOrName.substr(0, slash));
    if (!first || slash == std::string::npos) return first;
    return first->Find(pathOrName.substr(slash + 1));
}
} // namespace

void MenuFixture::SetUp() {
    // The base must run first: it points the streaming path back at the shipped assets, which is
    // the value read below.
    EngineFixture::SetUp();
    RegisterGameScenes();
    streamingDir = Files::StreamingAssetsPath();
}

void MenuFixture::Boot(const std::string& scene) {
    Engine::LoadSceneNow(scene);
    backend.Frame();
}

void MenuFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // A load shows only as one more log line, so the count is compared across the frame.
        // Step(3) with a load in its second frame runs four frames.
        const int loads = Log::Count("Scene loaded: ");
        backend.Frame();
        // A scene replaced (or reloaded) at the end of the frame starts in the next one.
        if (Log::Count("Scene loaded: ") != loads) backend.Frame();
    }
}

GameObject* MenuFixture::Find(const std::string& pathOrName) const {
    // The scene is searched first, so it hides a persistent object of the same name.
    if (GameObject* found = FindIn(Engine::Get().SceneRoot(), pathOrName)) return found;
    return FindIn(Engine::Get().PersistentRoot(), pathOrName);
}

GameObject* MenuFixture::MustFind(const std::string& pathOrName) const {
    GameObject* found = Find(pathOrName);
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // null still goes back to the caller, who has to check it.
    EXPECT_NE(found, nullptr) << "no object " << pathOrName << " in " << Engine::ActiveSceneName();
    return found;
}

Button* MenuFixture::ButtonOf(const std::string& pathOrName) const {
    GameObject* object = MustFind(pathOrName);
    return object ? object->GetComponent<Button>() : nullptr;
}

Text* MenuFixture::TextOf(const std::string& pathOrName) const {
    GameObject* object = MustFind(pathOrName);
    return object ? object->GetComponent<Text>() : nullptr;
}

void MenuFixture::Click(const std::string& pathOrName) {
    Button* button = ButtonOf(pathOrName);
    ASSERT_NE(button, nullptr) << pathOrName << " is not a button";
    // Calls the button directly, so nothing lying over it can get in the way; Tap covers that
    // route.
    button->Click();
    Step();
}

void MenuFixture::Click(GameObject* object) {
    ASSERT_NE(object, nullptr);
    Button* button = object->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << object->Path() << " is not a button";
    button->Click();
    Step();
}

void MenuFixture::Tap(GameObject* object) {
    ASSERT_NE(object, nullptr);
    // The rectangle is only current after a layout pass.
    Engine::Get().Layout();
    const Rect r = object->transform().VisualRect();
    const Engine& e = Engine::Get();
    const Vector2 centre = r.center();
    // Canvas y runs up and pixel y runs down. With scale 2 and canvas height 100, a centre of (30,
    // 80) becomes pixel (60, 40).
    const Vector2 px{centre.x * e.CanvasScale(), (e.CanvasSize().y - centre.y) * e.CanvasScale()};
    Engine::Get().PointerDown(px);
    backend.Frame();
    Engine::Get().PointerUp(px);
    Step();
}

void MenuFixture::UseCatalogue(const std::vector<CatalogueEntry>& entries, const std::string& language) {
    const std::string shipped = std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets/" + language + ".json";
    auto source = Files::ReadAll(shipped);
    // Starts from the shipped file so that its other keys survive; only "tasksData" is replaced.
    nlohmann::json file = source ? nlohmann::json::parse(*source) : nlohmann::json::object();
    nlohmann::json tasks = nlohmann::json::array();
    for (const auto& entry : entries) {
        nlohmann::json levels = nlohmann::json::array();
        for (int n = 1; n <= entry.levels; ++n)
            levels.push_back({{"number", n}, {"rightAnswer", "answer" + std::to_string(n)}, {"cost", 0}});
        tasks.push_back({{"name", entry.name},
                         {"localizedName", entry.localizedName.empty() ? entry.name : entry.localizedName},
                         {"gameType", 0},
                         {"orderNumber", entry.orderNumber},
                         {"Levels", levels}});
    }
    file["tasksData"] = tasks;
    // The copy is made once per test. Repeating it would put the shipped files back over
    // catalogues written by earlier calls for other languages.
    if (!privateStreaming_) {
        privateStreaming_ = true;
        streamingDir = dataDir + "/streaming";
        Files::MakeDirectories(streamingDir);
        // The other languages stay available as shipped.
        const std::string shippedDir = std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets";
        for (const std::string& other : Files::List(shippedDir))
            if (auto text = Files::ReadAll(Files::Combine(shippedDir, other)))
                Files::WriteAtomic(Files::Combine(streamingDir, other), *text);
        Files::SetStreamingAssetsPath(streamingDir);
    }
    // Written after the copy, which also brought in the shipped file of this same language.
    Files::WriteAtomic(Files::Combine(streamingDir, language + ".json"), file.dump(2));
}

void MenuFixture::WriteSave(int coins, const std::vector<std::pair<std::string, int>>& currentLevels) {
    DataToSave save(coins);
    for (const auto& [name, level] : currentLevels) save.levelsInfo.push_back(std::make_shared<LevelInfo>(name, level));
    nlohmann::json json = save;
    Files::WriteAtomic(SavePath(), json.dump(2));
}

std::string MenuFixture::SavePath() const { return Files::Combine(Files::PersistentDataPath(), "saves.json"); }

std::vector<GameObject*> CardsOf(GameObject* content) {
    std::vector<GameObject*> cards;
    if (!content) return cards;
    // A destroyed child can still be in the list, so it is skipped; a null content gives no cards.
    for (const auto& child : content->children())
        if (!child->IsDestroyed()) cards.push_back(child.get());
    return cards;
}

} // namespace pictavo::testing
