#pragma once
// A clean world with a streaming-assets folder of our own (language files copied from
// tests/fixtures), the built-in tuning values, and helpers to boot the game data service and read
// the save file.
#include "support/EngineFixture.h"

#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"
#include "game/gameplay/LevelManager.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace pictavo::testing {

std::string FixturePath(const std::string& name);
std::string ReadFixture(const std::string& name);

class GameDataFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies tests/fixtures/<fixture> into the streaming-assets folder as <language>.json.
    void Install(const std::string& language, const std::string& fixture);
    void InstallText(const std::string& language, const std::string& content);
    // The shipped language file of `language`, installed and chosen as the player's language.
    void PlayShipped(const std::string& language);
    // A DataManager on a new root object, with the built-in config; it starts at once.
    DataManager* Boot(const std::string& name = "DataManager");

    std::string SavePath() const;
    std::optional<std::string> SaveText() const;
    nlohmann::json SaveJson() const; // null when there is no file
    std::string CachedPath(const std::string& language) const;

    std::string streamingDir;
    GameConfig config;
};

} // namespace pictavo::testing
