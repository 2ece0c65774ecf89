#pragma once
// Plays the real menu scenes on the headless backend: boots a scene, finds objects by path, clicks
// buttons, and sets up the language file and the saved progress the test needs before the boot.
#include "support/EngineFixture.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Records.h"

#include <string>
#include <vector>

namespace pictavo::testing {

struct CatalogueEntry {
    CatalogueEntry(std::string n, int order = 1, int count = 20, std::string localized = {})
        : name(std::move(n)), orderNumber(order), levels(count), localizedName(std::move(localized)) {}
    std::string name;
    int orderNumber;
    int levels;
    std::string localizedName; // the name when empty
};

class MenuFixture : public EngineFixture {
protected:
    void SetUp() override;

    // Loads `scene` now (as the app does at start) and runs one frame.
    void Boot(const std::string& scene = "PrivacyPolicy");
    // Runs one frame, and a second one when a scene load was requested in it.
    void Step(int frames = 1);

    // An object of the loaded scene (or the persistent root) by its "a/b/c" path below the scene
    // root, or by name anywhere in it.
    GameObject* Find(const std::string& pathOrName) const;
    GameObject* MustFind(const std::string& pathOrName) const;
    Button* ButtonOf(const std::string& pathOrName) const;
    Text* TextOf(const std::string& pathOrName) const;
    // Clicks the button (the path a real tap takes once it hit it) and runs a frame.
    void Click(const std::string& pathOrName);
    void Click(GameObject* object);
    // A real tap at the centre of the object through the raycast, press and release.
    void Tap(GameObject* object);

    // The language file the game reads for `language`: the given categories, with generated puzzles
    // ("answer1", ...), written into a private streaming-assets folder together with copies of the
    // shipped label texts.
    void UseCatalogue(const std::vector<CatalogueEntry>& entries, const std::string& language = "english");
    // The save file read at the next boot: the coin balance and each category's next puzzle.
    void WriteSave(int coins, const std::vector<std::pair<std::string, int>>& currentLevels);
    std::string SavePath() const;

    // The one-shot sounds played so far, and the vibration effects.
    std::vector<std::string> Sounds() const { return backend.audio.OneShots(); }
    const std::vector<int>& Vibrations() const { return backend.vibration.effects; }

    std::string streamingDir;

private:
    bool privateStreaming_ = false;
};

// The cards of the category list, in list order.
std::vector<GameObject*> CardsOf(GameObject* content);

} // namespace pictavo::testing
