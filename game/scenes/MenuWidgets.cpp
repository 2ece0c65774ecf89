#include "game/scenes/MenuWidgets.h"

#include "engine/Resources.h"
#include "engine/ui/Animator.h"
#include "game/data/LocalizedText.h"
#include "game/menus/AutoResizePanel.h"
#include "game/menus/ButtonAnim.h"
#include "game/menus/ButtonClick.h"

namespace pictavo::ui {

GameObject* Background(GameObject* parent) {
    auto* bg = GameObject::Create("Background", parent);
    Stretch(bg);
    auto* image = bg->AddComponent<Image>();
    image->sprite = Resources::LoadAssetTexture("ui/background.png");
    if (!image->sprite) image->color = colors::Indigo;
    image->raycastTarget = false;
    return bg;
}

GameObject* ScreenRoot(const std::string& safeAreaName) {
    Background(nullptr);
    auto* safe = GameObject::Create(safeAreaName);
    Stretch(safe);
    safe->AddComponent<AutoResizePanel>();
    return safe;
}

Text* KeyLabel(GameObject* parent, const std::string& name, ElementType key, float size, Color color, FontStyle font,
               bool upper, TextAnchor alignment) {
    Text* label = Label(parent, name, "", size, color, font, alignment);
    label->gameObject()->AddComponent<LocalizedText>(key, upper);
    return label;
}

Button* KeyButton(GameObject* parent, const std::string& name, ElementType key, float size, Color color,
                  Color textColor, bool upper) {
    Button* button = TextButton(parent, name, "", size, color, textColor);
    button->gameObject()->Find("Text")->AddComponent<LocalizedText>(key, upper);
    return WithClickSound(button);
}

Text* CoinPill(GameObject* parent, bool tagged) {
    auto* pill = GameObject::Create("CoinPill", parent);
    auto* body = SetSprite(pill->AddComponent<Image>(), "pill.png");
    body->color = Color::Black().WithAlpha(0.28f);
    body->raycastTarget = false;
    Image* coin = Icon(pill, "Coin", "coin.png", {48, 48});
    Place(coin->gameObject(), {0, 0.5f}, {30, 0}, {48, 48});
    Text* label = Label(pill, "Coins", "0", 30, Color::White(), FontStyle::Bold, TextAnchor::MiddleCenter);
    Stretch(label->gameObject(), 58, 0, 14, 0);
    if (tagged) label->gameObject()->tag = "coinText";
    return label;
}

Button* Pressable(Button* button) {
    button->gameObject()->AddComponent<Animator>();
    button->gameObject()->AddComponent<ButtonAnim>();
    return button;
}

Button* WithClickSound(Button* button) {
    button->gameObject()->AddComponent<ButtonClick>();
    return Pressable(button);
}

GameObject* TopBar(GameObject* parent) {
    auto* bar = GameObject::Create("TopBar", parent);
    auto& rt = bar->transform();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.pivot = {0.5f, 1};
    rt.anchoredPosition = {0, -8};
    rt.sizeDelta = {0, 96};
    return bar;
}

} // namespace pictavo::ui
