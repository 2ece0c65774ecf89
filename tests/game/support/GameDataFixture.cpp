#include "game/support/GameDataFixture.h"

namespace pictavo::testing {

std::string FixturePath(const std::string& name) { return std::string(PICTAVO_TEST_DIR) + "/fixtures/" + name; }

std::string ReadFixture(const std::string& name) {
    auto text = Files::ReadAll(FixturePath(name));
    if (!text) ADD_FAILURE() << "missing fixture " << name;
    return text.value_or("");
}

void GameDataFixture::SetUp() {
    EngineFixture::SetUp();
    streamingDir = MakeTempDir("streaming");
    Files::SetStreamingAssetsPath(streamingDir);
}

void GameDataFixture::TearDown() {
    EngineFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(streamingDir, ec);
}

void GameDataFixture::Install(const std::string& language, const std::string& fixture) {
    InstallText(language, ReadFixture(fixture));
}

void GameDataFixture::InstallText(const std::string& language, const std::string& content) {
    ASSERT_TRUE(Files::WriteAtomic(Files::Combine(streamingDir, language + ".json"), content));
}

void GameDataFixture::PlayShipped(const std::string& language) {
    const std::string shipped = std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets/" + language + ".json";
    InstallText(language, Files::ReadAll(shipped).value_or(""));
    PlayerPrefs::SetString(DataManager::LanguageKey, language);
}

DataManager* GameDataFixture::Boot(const std::string& name) {
    auto* go = GameObject::Create(name);
    Engine::Get().BeginConstruction(); // wire the tuning values before Awake, as a scene does
    auto* data = go->AddComponent<DataManager>();
    ApplyConfig(*data, config);
    Engine::Get().EndConstruction();
    return data;
}

std::string GameDataFixture::SavePath() const { return Files::Combine(dataDir, "saves.json"); }

std::optional<std::string> GameDataFixture::SaveText() const { return Files::ReadAll(SavePath()); }

nlohmann::json GameDataFixture::SaveJson() const {
    auto text = SaveText();
    if (!text) return nullptr;
    return nlohmann::json::parse(*text);
}

std::string GameDataFixture::CachedPath(const std::string& language) const {
    return Files::Combine(dataDir, language + ".json");
}

} // namespace pictavo::testing
