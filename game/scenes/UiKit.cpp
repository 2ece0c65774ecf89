#include "game/scenes/UiKit.h"

#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <map>

namespace pictavo::ui {
namespace {
// Nine-slice borders and shadow margins of the UI art, read once from assets/ui.
struct ArtInfo {
    std::map<std::string, SliceBorder> slices;
    std::map<std::string, SliceBorder> padding;
};

std::map<std::string, SliceBorder> ReadBorders(const std::string& file) {
    std::map<std::string, SliceBorder> out;
    const auto text = Files::ReadPackageFile(Files::Combine(Resources::AssetsPath(), "ui/" + file));
    if (!text) return out;
    const auto json = ParseJsonText(*text).value;
    if (!json.is_object()) {
        Log::Error("assets/ui/" + file + " is not valid JSON");
        return out;
    }
    for (const auto& [name, v] : json.items()) {
        if (!v.is_array() || v.size() != 4) continue;
        // Stored as [left, top, right, bottom].
        out[name] = SliceBorder{v[0].get<float>(), v[3].get<float>(), v[2].get<float>(), v[1].get<float>()};
    }
    return out;
}

const ArtInfo& Art() {
    static const ArtInfo info{ReadBorders("slices.json"), ReadBorders("padding.json")};
    return info;
}
} // namespace

Image* SetSprite(Image* image, const std::string& uiFile) {
    image->sprite = Resources::LoadAssetTexture("ui/" + uiFile);
    if (auto it = Art().slices.find(uiFile); it != Art().slices.end()) image->slice = it->second;
    return image;
}

void Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    object->transform().Place(anchor, position, size, pivot);
}

void Stretch(GameObject* object, float left, float bottom, float right, float top) {
    object->transform().Stretch(left, bottom, right, top);
}

GameObject* Background(GameObject* parent) {
    auto* bg = GameObject::Create("Background", parent);
    Stretch(bg);
    auto* image = bg->AddComponent<Image>();
    image->sprite = Resources::LoadAssetTexture("ui/background.png");
    if (!image->sprite) image->color = colors::Indigo;
    image->raycastTarget = false;
    return bg;
}

GameObject* Backdrop(GameObject* parent, const std::string& name) {
    auto* backdrop = GameObject::Create(name, parent);
    Stretch(backdrop);
    backdrop->AddComponent<Image>()->color = colors::Backdrop;
    return backdrop;
}

GameObject* Panel(GameObject* parent, const std::string& name, Color color) {
    auto* panel = GameObject::Create(name, parent);
    auto* shadow = GameObject::Create("Card", panel);
    // The art keeps its shadow in a transparent margin: grow the drawn card by that margin.
    SliceBorder pad = Art().padding.count("panel.png") ? Art().padding.at("panel.png") : SliceBorder{};
    Stretch(shadow, -pad.left / 2, -pad.bottom / 2, -pad.right / 2, -pad.top / 2);
    auto* image = SetSprite(shadow->AddComponent<Image>(), "panel.png");
    image->color = color;
    return panel;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
            FontStyle font, TextAnchor alignment) {
    auto* go = GameObject::Create(name, parent);
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->font = font;
    label->alignment = alignment;
    label->shrinkToFit = true;
    label->minFontSize = size * 0.5f;
    return label;
}

Button* TextButton(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
                   Color textColor) {
    auto* go = GameObject::Create(name, parent);
    auto* body = GameObject::Create("Body", go);
    SliceBorder pad = Art().padding.count("button.png") ? Art().padding.at("button.png") : SliceBorder{};
    Stretch(body, -pad.left / 2, -pad.bottom / 2, -pad.right / 2, -pad.top / 2);
    auto* image = SetSprite(body->AddComponent<Image>(), "button.png");
    image->color = color;
    image->raycastTarget = false;
    go->AddComponent<Image>()->color = Color::Clear(); // the tappable area is the laid-out rectangle
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    auto* label = Label(go, "Text", text, size, textColor);
    Stretch(label->gameObject(), 16, 6, 16, 0);
    return button;
}

Button* IconButton(GameObject* parent, const std::string& name, const std::string& iconFile, Color color,
                   Color iconColor) {
    auto* go = GameObject::Create(name, parent);
    auto* disc = SetSprite(go->AddComponent<Image>(), "circle.png");
    disc->color = color;
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = disc;
    auto* icon = Icon(go, "Icon", iconFile, {0, 0}, iconColor);
    Stretch(icon->gameObject(), 12, 12, 12, 12);
    icon->raycastTarget = false;
    return button;
}

Image* Icon(GameObject* parent, const std::string& name, const std::string& uiFile, Vector2 size, Color tint) {
    auto* go = GameObject::Create(name, parent);
    go->transform().sizeDelta = size;
    auto* image = SetSprite(go->AddComponent<Image>(), uiFile);
    image->color = tint;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

FocusScope* KeyScope(GameObject* object, Button* primary, Button* cancel) {
    auto* scope = object->AddComponent<FocusScope>();
    scope->primary.Reset(primary);
    scope->cancel.Reset(cancel);
    return scope;
}

} // namespace pictavo::ui
