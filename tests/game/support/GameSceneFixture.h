#pragma once
// Plays the real gameplay scene on the headless backend with the game's own content and config:
// the persistent services are started first (as the game's first scene does), a category and level
// are chosen through the save data, then "GameScene" is loaded and its tiles are let in.
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

#include "game/data/DataManager.h"
#include "game/data/SaveManager.h"
#include "game/gameplay/Letter.h"
#include "game/gameplay/LetterField.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/UIManager.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pictavo::testing {

class GameSceneFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Plays with a language file of the test's own instead of the game's (before Open).
    void UseLanguageFile(const std::string& language, const std::string& json);
    // Plays in another of the game's languages (before Open).
    void PlayIn(const std::string& language);
    // Starts the services (once) and opens `level` of `category`; lets the tiles appear.
    void Open(const std::string& category, int level);
    // Loads "GameScene" again for the current category, as the continue button does.
    void Reopen();
    // The same, but stop once the board is built and its tiles have begun to appear.
    void OpenDealing(const std::string& category, int level);
    void ReopenDealing();
    // Lets the board settle: every tile shown, saved hints restored.
    void Settle() { backend.Seconds(2.0f); }
    // The balance, in memory and in the save store.
    void SetCoins(int coins) {
        data()->coins = coins;
        data()->saveInstance()->SetCoinsData(coins);
    }

    // Buys hint `hint` (a hint button's index) with coins enough: its button, then the popup's Use.
    void BuyHint(int hint);

    DataManager* data() const { return DataManager::Instance(); }
    UIManager* screen() const { return UIManager::Instance(); }
    const std::vector<LetterField*>& slots() const { return screen()->letterFieldsList; }
    const std::vector<Letter*>& tiles() const { return screen()->letterList; }

    // The slot letters joined, "_" for an empty slot.
    std::string SlotText() const;
    // The slot letters of each row, "_" for an empty slot and " " for a gap cell.
    std::vector<std::string> RowTexts() const;
    // A real tap (pointer down and up at the centre of what is drawn).
    void Tap(GameObject* object);
    void TapTile(const std::string& letter); // the first free tile showing it
    void TapSlot(size_t index) { Tap(slots()[index]->gameObject()); }
    // Taps the tiles of `letters` (upper case) in order, one tile per letter (grapheme cluster).
    void Type(const std::string& letters);
    GameObject* Find(const std::string& path) const;
    Button* ButtonAt(const std::string& path) const;
    int Sounds(const std::string& name) const { return backend.audio.CountOf(name); }
    nlohmann::json SaveJson() const;
    std::string SavePath() const;

    std::string streamingDir; // set when a test brings its own language file
};

} // namespace pictavo::testing
