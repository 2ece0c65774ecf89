#pragma once
// The daily reward manager with its panel: the six streak days, the double button and close. The
// first scene shown at launch that has the coin counter (the main menu) builds it; the manager keeps
// itself, and its panel, across scene loads, and a later copy removes itself.
namespace pictavo {

class DailyRewardManager;
class GameObject;

DailyRewardManager* BuildDailyReward(GameObject* parent = nullptr);

} // namespace pictavo
