// "prefs.json" as the preferences store reads it, with every key the game asks for and the daily
// reward's stored time. A change written back must keep every other value, and a file the store could
// not read must still be somewhere in the data folder.
#include "fuzz/FuzzWorld.h"

#include "engine/Files.h"
#include "engine/Prefs.h"
#include "game/services/DateTimeBinary.h"

#include <map>

using namespace pictavo;
using pictavo::fuzz::FuzzWorld;

namespace {
const char* const kKeys[] = {"language", "VIBRATEPPSKEY", "TAPTICPPSKEY", "PRIVACYPPSKEY", "Music", "Sounds",
                             "Daily_Reward_Time", "DailyReward_Key", "RatingRequestsDisabled"};

std::map<std::string, std::pair<int, std::string>> Snapshot() {
    std::map<std::string, std::pair<int, std::string>> values;
    for (const char* key : kKeys) values[key] = {PlayerPrefs::GetInt(key, -7), PlayerPrefs::GetString(key, "~")};
    return values;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    world.Clear();
    const std::string text = FuzzWorld::Text(bytes, size);
    Files::WriteAtomic(PlayerPrefs::FilePath(), text);
    PlayerPrefs::Reload();

    auto before = Snapshot();
    if (const auto ticks = DateTimeBinary::Parse(PlayerPrefs::GetString("Daily_Reward_Time"))) DateTimeBinary::FromBinary(*ticks);
    if (!text.empty() && !world.Kept(text)) FuzzWorld::Broken("the preferences file was lost");

    PlayerPrefs::SetInt("Music", 0);
    PlayerPrefs::Reload();
    before["Music"] = {0, "~"};
    if (Snapshot() != before) FuzzWorld::Broken("writing one preference changed another");
    return 0;
}
