#include "game/support/GameSceneFixture.h"

#include "engine/TextUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/gameplay/HintPopup.h"
#include "game/gameplay/LettersBoard.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PersistentServices.h"

namespace pictavo::testing {

void GameSceneFixture::SetUp() {
    EngineFixture::SetUp();
    // The board tests play a catalogue of their own, kept as the game once shipped it ("dog",
    // "elephant", the pre-filled "butterfly" ...), so the shipped puzzles can change without them.
    Files::SetStreamingAssetsPath(std::string(PICTAVO_TEST_DIR) + "/fixtures/catalogue");
    RegisterGameScenes();
    Engine::RegisterScene("TestBoot", [] { EnsurePersistentServices(); });
    Engine::RegisterScene("PuzzlesScene", [] {});
    Engine::RegisterScene("StartMenu", [] {});
}

void GameSceneFixture::UseLanguageFile(const std::string& language, const std::string& json) {
    if (streamingDir.empty()) streamingDir = MakeTempDir("streaming");
    Files::SetStreamingAssetsPath(streamingDir);
    ASSERT_TRUE(Files::WriteAtomic(Files::Combine(streamingDir, language + ".json"), json));
    PlayIn(language);
}

void GameSceneFixture::PlayIn(const std::string& language) { PlayerPrefs::SetString(DataManager::LanguageKey, language); }

void GameSceneFixture::TearDown() {
    if (!streamingDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(streamingDir, ec);
    }
    EngineFixture::TearDown();
}

void GameSceneFixture::Open(const std::string& category, int level) {
    OpenDealing(category, level);
    Settle();
}

void GameSceneFixture::Reopen() {
    ReopenDealing();
    Settle();
}

void GameSceneFixture::OpenDealing(const std::string& category, int level) {
    // Leaving a gameplay scene saves its record: leave it before choosing the level.
    Engine::LoadSceneNow("TestBoot");
    backend.Frame();
    ASSERT_NE(data(), nullptr);
    data()->currentDir = category;
    data()->SaveGameState(std::make_shared<LevelInfo>(category, level));
    ReopenDealing();
}

void GameSceneFixture::ReopenDealing() {
    Engine::LoadSceneNow("GameScene");
    backend.Frame();
}

std::string GameSceneFixture::SlotText() const {
    std::string out;
    for (const LetterField* f : slots()) out += f->isEmpty ? "_" : f->text->text;
    return out;
}

std::vector<std::string> GameSceneFixture::RowTexts() const {
    std::vector<std::string> rows;
    for (const auto& row : screen()->lettersFields->children()) {
        std::string text;
        for (const auto& cell : row->children()) {
            const LetterField* f = cell->GetComponent<LetterField>();
            if (!f || !f->enabled()) text += " ";
            else text += f->isEmpty ? "_" : f->text->text;
        }
        rows.push_back(text);
    }
    return rows;
}

void GameSceneFixture::Tap(GameObject* object) {
    ASSERT_NE(object, nullptr);
    TapAt(backend, CentreOf(object));
}

void GameSceneFixture::TapTile(const std::string& letter) {
    for (Letter* tile : tiles())
        if (tile->IsFree() && tile->letter() == letter) return Tap(tile->gameObject());
    ADD_FAILURE() << "no free tile shows " << letter;
}

void GameSceneFixture::Type(const std::string& letters) {
    for (const std::string& letter : text::Graphemes(letters)) TapTile(letter);
}

GameObject* GameSceneFixture::Find(const std::string& path) const {
    GameObject* found = Engine::Get().SceneRoot()->Find(path);
    return found ? found : Engine::Get().SceneRoot()->FindDeep(path);
}

Button* GameSceneFixture::ButtonAt(const std::string& path) const {
    GameObject* object = Find(path);
    return object ? object->GetComponent<Button>() : nullptr;
}

std::string GameSceneFixture::SavePath() const { return Files::Combine(dataDir, "saves.json"); }

nlohmann::json GameSceneFixture::SaveJson() const {
    const auto text = Files::ReadAll(SavePath());
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

void GameSceneFixture::BuyHint(int hint) {
    SetCoins(1000);
    Tap(screen()->buttons[size_t(hint)]->gameObject());
    backend.Seconds(0.3f);
    Tap(screen()->hintsPanel->GetComponent<HintPopup>()->hintButton->gameObject());
    backend.Frame();
}

} // namespace pictavo::testing
