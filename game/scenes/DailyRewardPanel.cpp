#include "game/scenes/DailyRewardPanel.h"

#include "engine/TextUtil.h"
#include "engine/ui/GrowWithText.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopIn.h"
#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/SceneWiring.h"
#include "game/services/DailyRewardManager.h"

namespace pictavo {
namespace {
using namespace ui;
using gamescene::Wire;

std::string Words(ElementType key, const std::string& english) { return DataManager::LocalizedOr(key, english); }

const Color kDayColors[DailyRewardManager::kStreakDays] = {
    Color::FromBytes(0xFF, 0x8A, 0x3D), Color::FromBytes(0xF5, 0xB0, 0x00), Color::FromBytes(0x2E, 0xC4, 0x6F),
    Color::FromBytes(0x1F, 0xA9, 0xD9), Color::FromBytes(0x4F, 0x7B, 0xF0), Color::FromBytes(0xA0, 0x5B, 0xF0),
};
// Each day's amount on the white card: its colour, darkened until it reads.
const Color kDayTextColors[DailyRewardManager::kStreakDays] = {
    Color::FromBytes(0xB0, 0x5F, 0x2A), Color::FromBytes(0x98, 0x6D, 0x00), Color::FromBytes(0x1F, 0x85, 0x4B),
    Color::FromBytes(0x17, 0x7E, 0xA2), Color::FromBytes(0x47, 0x6F, 0xD9), Color::FromBytes(0x93, 0x54, 0xDD),
};
// The Double button's video icon: its left edge, its size and the gap to the label beside it.
constexpr float kVideoLeft = 16;
constexpr float kVideoSize = 40;
constexpr float kVideoGap = 8;
constexpr float kCardHeight = 760;

// The days still ahead: muted, with their amounts still readable on the white card.
constexpr Color kOffDayColor = Color::FromBytes(0xAD, 0xA7, 0xCF);
constexpr Color kOffDayTextColor = Color::FromBytes(0x76, 0x72, 0x8D);

// The mark of the day being paid, behind its disk: a soft gold glow and a violet rim.
GameObject* TodayMark(GameObject* slot) {
    auto* mark = GameObject::Create("Today", slot);
    Stretch(mark);
    Image* glow = Icon(mark, "Glow", "glow.png", {0, 0}, colors::Gold);
    glow->preserveAspect = false;
    Stretch(glow->gameObject(), -38, -38, -38, -38);
    Image* rim = Icon(mark, "Rim", "circle.png", {0, 0}, colors::Violet);
    Stretch(rim->gameObject(), -6, -6, -6, -6);
    mark->SetActive(false);
    return mark;
}

struct DayParts {
    Image* image;
    GameObject* todayMark;
};

// One day: a disk (the day image) with its title above, the coin on it and the amount below; placed
// `position` from the card's top centre. As the text grows the title and the amount move away from
// the disk, and the days a little down the card.
DayParts Day(GameObject* parent, int day, Vector2 position) {
    auto* slot = GameObject::Create("Day" + std::to_string(day), parent);
    Place(slot, {0.5f, 1}, position, {104, 104});
    GrowWithText::On(slot, {0, 0}, {0, 0.23f});
    GameObject* mark = TodayMark(slot);
    auto* disk = GameObject::Create("Disk", slot);
    Stretch(disk);
    auto* image = SetSprite(disk->AddComponent<Image>(), "circle.png");
    image->raycastTarget = false;
    auto* title = Label(disk, "Title", text::Format(Words(ElementType::day_n, "Day {0}"), std::to_string(day)), 22,
                        colors::TextDark);
    Place(title->gameObject(), {0.5f, 1}, {0, 24}, {150, 32});
    GrowWithText::On(title->gameObject(), {0, 1}, {0, 1});
    auto* coin = Icon(disk, "Icon", "coin.png", {64, 64});
    Place(coin->gameObject(), {0.5f, 0.5f}, {0, 0}, {64, 64});
    auto* amount = Label(disk, "Amount", "+" + std::to_string(DailyRewardManager::RewardFor(day)), 26, colors::TextDark);
    Place(amount->gameObject(), {0.5f, 0}, {0, -26}, {150, 36});
    GrowWithText::On(amount->gameObject(), {0, 1}, {0, 1});
    return {image, mark};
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
    Wire(manager->dailyRewardUI, panel, "DailyRewardManager.dailyRewardUI");
    Image* backdrop = Backdrop(panel, "Backdrop", colors::Backdrop);
    auto* card = Panel(panel, "Card");
    // At 150 % the card is 1061 tall (a 16:9 phone's screen is 1067): the Double and Close buttons
    // stack at its full width, "Come back tomorrow" takes two lines above them, the days move apart.
    Place(card, {0.5f, 0.5f}, {0, 0}, {540, kCardHeight});
    GrowWithText::On(card, {0, 0.792f});
    PopIn::Attach(panel, card, backdrop);
    auto* title = Label(card, "Title", Words(ElementType::daily_bonus_title, "Daily Bonus"), 36, colors::TextDark);
    Place(title->gameObject(), {0.5f, 1}, {0, -52}, {480, 56});
    GrowWithText::On(title->gameObject());
    auto* gift = Icon(card, "Gift", "gift.png", {96, 96});
    Place(gift->gameObject(), {0.5f, 1}, {0, -134}, {96, 96});
    GrowWithText::On(gift->gameObject(), {0, 0}, {0, 0.21f});
    manager->offDayColor = kOffDayColor;
    manager->offDayTextColor = kOffDayTextColor;
    for (int i = 0; i < DailyRewardManager::kStreakDays; ++i) {
        const Vector2 at{float(i % 3 - 1) * 160.f, (i < 3 ? 100.f : -108.f) - kCardHeight / 2};
        const DayParts day = Day(card, i + 1, at);
        manager->dayImages.push_back(day.image);
        manager->todayMarks.push_back(day.todayMark);
        manager->dayColor.push_back(kDayColors[i]);
        manager->dayTextColor.push_back(kDayTextColors[i]);
    }
    auto* tomorrow = Label(card, "Tomorrow", Words(ElementType::tomorrow_text, "Come back tomorrow for more coins!"), 24,
                           colors::TextDark, FontStyle::Regular);
    Place(tomorrow->gameObject(), {0.5f, 0}, {0, 140}, {480, 40});
    GrowWithText::On(tomorrow->gameObject(), {0, 2.9f}, {0, 2.3f});
    auto* doubleButton = WithClickSound(TextButton(card, "DoubleButton", Words(ElementType::double_button, "Double"), 28, colors::Gold, colors::TextDark));
    Place(doubleButton->gameObject(), {0.5f, 0}, {-118, 60}, {220, 84});
    // A spread of -2 brings a button to the centre at 150 %: there the two stack, Double on top.
    GrowWithText::On(doubleButton->gameObject(), {2, 0.5f}, {-2, 3.87f});
    auto* video = Icon(doubleButton->gameObject(), "Video", "video.png", {40, 40}, colors::TextDark);
    Place(video->gameObject(), {0, 0.5f}, {kVideoLeft, 3}, {kVideoSize, kVideoSize}, {0, 0.5f});
    // The label keeps to the room right of the icon and shrinks there: "İkiye katla" and "Duplicar"
    // are far wider than "Double" and would run over the icon at the button's full size.
    if (GameObject* label = doubleButton->gameObject()->Find("Text")) {
        Stretch(label, kVideoLeft + kVideoSize + kVideoGap, 6, 14, 0);
        auto* text = label->GetComponent<Text>();
        text->wrap = false;
        text->shrinkToFit = true;
        text->minFontSize = 16;
    }
    Wire(manager->double_DailyRewrard_button, doubleButton, "DailyRewardManager.double_DailyRewrard_button");
    auto* close = WithClickSound(TextButton(card, "CloseButton", Words(ElementType::close_button, "Close"), 28, colors::Soft, colors::TextDark));
    Place(close->gameObject(), {0.5f, 0}, {118, 60}, {220, 84});
    GrowWithText::On(close->gameObject(), {2, 0.5f}, {-2, 0.17f});
    close->onClick.Add([panel] { panel->SetActive(false); });
    KeyScope(panel, close, close);
    return manager;
}

} // namespace pictavo
