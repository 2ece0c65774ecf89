// "assets/config/game.json" as the game reads it once at start-up, handed to the game data service.
// Every value must keep the promise the reader makes for it (whole numbers in their range, finite
// durations of zero or more, at least one plain language name, three prices).
#include "fuzz/FuzzWorld.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"

#include <cmath>

using namespace pictavo;
using pictavo::fuzz::FuzzWorld;

namespace {
void Duration(float value, const char* name) {
    if (!std::isfinite(value) || value < 0) FuzzWorld::Broken(std::string(name) + " is not a finite duration of 0 or more");
}

void CheckPromises(const GameConfig& c) {
    if (c.howMuchLettersOnBoard < 1) FuzzWorld::Broken("howMuchLettersOnBoard below 1");
    if (c.defaultWinCoins < 0 || c.startCoins < 0) FuzzWorld::Broken("a negative coin value");
    if (c.hintsCost.size() < 3) FuzzWorld::Broken("fewer than three hint prices");
    if (c.Languages.empty()) FuzzWorld::Broken("no language");
    for (const auto& name : c.Languages)
        if (!Files::IsPlainName(name)) FuzzWorld::Broken("a language that is not a plain name");
    Duration(c.coins.minAnimDuration, "coins.minAnimDuration");
    Duration(c.coins.maxAnimDuration, "coins.maxAnimDuration");
    Duration(c.coins.spread, "coins.spread");
    if (c.coins.minAnimDuration > c.coins.maxAnimDuration) FuzzWorld::Broken("coin durations the wrong way round");
    Duration(c.ads.loadDelay, "ads.loadDelay");
    Duration(c.ads.videoSeconds, "ads.videoSeconds");
    Duration(c.share.repeatTime, "share.repeatTime");
    Duration(c.share.timeOfTravel, "share.timeOfTravel");
    for (const auto& [name, seconds] : c.timings) Duration(seconds, name.c_str());
    if (c.ads.interstitialEvery < 1) FuzzWorld::Broken("ads.interstitialEvery below 1");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    world.Clear();
    const GameConfig config = GameConfig::Parse(FuzzWorld::Text(bytes, size), "game.json");
    CheckPromises(config);
    config.Timing("anything", 1);

    auto* go = GameObject::Create("DataManager");
    Engine::Get().BeginConstruction();
    ApplyConfig(*go->AddComponent<DataManager>(), config);
    Engine::Get().EndConstruction();
    return 0;
}
