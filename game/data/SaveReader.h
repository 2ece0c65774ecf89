#pragma once
// Reads the JSON of "saves.json" field by field, so that one damaged value costs that value and not the
// player's whole progress: a field of the wrong type or out of range takes its default, an entry that
// cannot be read is dropped, and everything else is kept. Each repair is described in one line.
//
// A number written as text ("7") is read as that number, and said. The defaults: a missing or
// unreadable coinsCount is the start balance, a negative one 0, one beyond 32 bits the largest balance;
// a currentLevel below 1 is 1, above LevelInfo::kMaxCount that bound (a finished category); other counts
// are 0 at worst and the bound at most; a flag that is not true or false is false. Dropped: a progress
// entry that is not an object or has no category name, a second entry of the same category (the first
// is the one the game plays), a revealed slot or plank that is not a whole number from 0 to the bound.
#include "game/data/Records.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace pictavo {

class SaveReader {
public:
    // Throws nlohmann::json::type_error only when `save` is not an object: nothing of it can be read.
    static DataToSave Read(const nlohmann::json& save, int32_t startCoins, std::vector<std::string>& repairs);
    // One progress entry; nothing (and a repair line) when the whole entry has to be dropped.
    static std::optional<LevelInfo> ReadEntry(const nlohmann::json& entry, std::vector<std::string>& repairs);
    // The record of the last daily bonus paid; one that cannot be read is left out with a warning (the
    // bonus then falls back on the preferences alone) and is no repair of the save.
    static std::optional<DailyRewardPaid> ReadDailyReward(const nlohmann::json& save);

private:
    // The record's jump of the clock (all three times, or none).
    static void ReadDailyRewardJump(const nlohmann::json& record, DailyRewardPaid& paid);
};

} // namespace pictavo
