#include "game/scenes/DailyRewardPanel.h"

#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"
#include "game/menus/MusicManager.h"
#include "game/scenes/UiKit.h"
#include "game/services/DailyRewardManager.h"

namespace pictavo {
namespace {
using namespace ui;

// The played language's text of a label, or the English one before any language is loaded.
std::string Words(ElementType key, const std::string& english) {
    if (auto* data = DataManager::Instance())
        if (auto it = data->localizedText.find(key); it != data->localizedText.end() && !it->second.empty()) return it->second;
    return english;
}

std::string WithNumber(std::string pattern, int n) {
    if (const auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, std::to_string(n));
    return pattern;
}

const Color kDayColors[DailyRewardManager::kStreakDays] = {
    Color::FromBytes(0xFF, 0x8A, 0x3D), Color::FromBytes(0xF5, 0xB0, 0x00), Color::FromBytes(0x2E, 0xC4, 0x6F),
    Color::FromBytes(0x1F, 0xA9, 0xD9), Color::FromBytes(0x4F, 0x7B, 0xF0), Color::FromBytes(0xA0, 0x5B, 0xF0),
};

// One day: a disk (the day image) with its title above, the coin on it and the amount below.
Image* Day(GameObject* parent, int day, Vector2 position) {
    auto* disk = GameObject::Create("Day" + std::to_string(day), parent);
    disk->transform().Place({0.5f, 0.5f}, position, {104, 104});
    auto* image = SetSprite(disk->AddComponent<Image>(), "circle.png");
    image->raycastTarget = false;
    auto* title = Label(disk, "Title", WithNumber(Words(ElementType::day_n, "Day {0}"), day), 22, colors::TextDark);
    title->gameObject()->transform().Place({0.5f, 1}, {0, 22}, {150, 32});
    auto* coin = Icon(disk, "Icon", "coin.png", {64, 64});
    coin->gameObject()->transform().Place({0.5f, 0.5f}, {0, 0}, {64, 64});
    auto* amount = Label(disk, "Amount", "+" + std::to_string(DailyRewardManager::RewardFor(day)), 26, colors::TextDark);
    amount->gameObject()->transform().Place({0.5f, 0}, {0, -24}, {150, 36});
    return image;
}
} // namespace

DailyRewardManager* BuildDailyReward(GameObject* parent) {
    auto* root = GameObject::Create("DailyReward", parent);
    Stretch(root);
    auto* manager = root->AddComponent<DailyRewardManager>();
    const auto& daily = GameConfig::Get().daily;
    manager->rewardHours = daily.rewardHours;
    manager->rewardMinutes = daily.rewardMinutes;
    manager->rewardSeconds = daily.rewardSeconds;
    manager->refreshHours = daily.refreshHours;
    manager->refreshMinutes = daily.refreshMinutes;
    manager->refreshSeconds = daily.refreshSeconds;

    auto* panel = GameObject::Create("DailyRewardPanel", root);
    Stretch(panel);
    panel->SetActive(false);
    manager->dailyRewardUI = panel;
    Backdrop(panel, "Backdrop");
    auto* card = Panel(panel, "Card");
    Place(card, {0.5f, 0.5f}, {0, 0}, {540, 720});
    auto* title = Label(card, "Title", Words(ElementType::daily_bonus_title, "Daily Bonus"), 36, colors::TextDark);
    Place(title->gameObject(), {0.5f, 1}, {0, -56}, {480, 56});
    auto* gift = Icon(card, "Gift", "gift.png", {96, 96});
    Place(gift->gameObject(), {0.5f, 1}, {0, -136}, {96, 96});
    for (int i = 0; i < DailyRewardManager::kStreakDays; ++i) {
        const Vector2 at{float(i % 3 - 1) * 160.f, i < 3 ? 90.f : -80.f};
        manager->dayImages.push_back(Day(card, i + 1, at));
        manager->dayColor.push_back(kDayColors[i]);
    }
    auto* tomorrow = Label(card, "Tomorrow", Words(ElementType::tomorrow_text, "Come back tomorrow for more coins!"), 24,
                           colors::TextDark, FontStyle::Regular);
    Place(tomorrow->gameObject(), {0.5f, 0}, {0, 200}, {480, 40});
    auto* doubleButton = TextButton(card, "DoubleButton", Words(ElementType::double_button, "Double"));
    Place(doubleButton->gameObject(), {0.5f, 0}, {-118, 110}, {220, 84});
    auto* video = Icon(doubleButton->gameObject(), "Video", "video.png", {40, 40}, colors::TextDark);
    Place(video->gameObject(), {0, 0.5f}, {36, 3}, {40, 40});
    manager->double_DailyRewrard_button = doubleButton;
    auto* close = TextButton(card, "CloseButton", Words(ElementType::close_button, "Close"), 28, colors::Soft);
    Place(close->gameObject(), {0.5f, 0}, {118, 110}, {220, 84});
    close->onClick.Add([panel] {
        if (auto* music = MusicManager::instance()) music->PlaySound("blup");
        panel->SetActive(false);
    });
    return manager;
}

} // namespace pictavo
