#include "engine/ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>

namespace pictavo::ui {

Borders ParseBorders(const std::optional<std::string>& text, const std::string& file) {
    Borders out;
    const auto json = text ? ParseJsonText(*text).value : nlohmann::json();
    if (!json.is_object()) {
        Log::Warning("assets/ui/" + file + " is missing or unreadable; the UI art is drawn without it");
        return out;
    }
    for (const auto& [name, v] : json.items()) {
        const bool four = v.is_array() && v.size() == 4 &&
                          std::all_of(v.begin(), v.end(), [](const auto& n) { return n.is_number(); });
        if (!four) {
            Log::Warning("assets/ui/" + file + ": the entry of \"" + name + "\" is not four numbers; it is left out");
            continue;
        }
        out[name] = SliceBorder{v[0].get<float>(), v[3].get<float>(), v[2].get<float>(), v[1].get<float>()};
    }
    return out;
}

namespace {
Borders ReadBorders(const std::string& file) {
    return ParseBorders(Files::ReadPackageFile(Files::Combine(Resources::AssetsPath(), "ui/" + file)), file);
}

// Nine-slice borders and shadow margins of the UI art, read once.
struct Art {
    Borders slices = ReadBorders("slices.json");
    Borders padding = ReadBorders("padding.json");
};

const Art& TheArt() {
    static const Art art;
    return art;
}

SliceBorder Of(const Borders& borders, const std::string& file) {
    const auto it = borders.find(file);
    return it == borders.end() ? SliceBorder{} : it->second;
}

// Grows `object` over its parent by half the picture's shadow margin on every side.
void StretchOverShadow(GameObject* object, const std::string& file) {
    const SliceBorder pad = Of(TheArt().padding, file);
    Stretch(object, -pad.left / 2, -pad.bottom / 2, -pad.right / 2, -pad.top / 2);
}
} // namespace

void Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    object->transform().Place(anchor, position, size, pivot);
}

void Stretch(GameObject* object, float left, float bottom, float right, float top) {
    object->transform().Stretch(left, bottom, right, top);
}

Image* SetSprite(Image* image, const std::string& uiFile) {
    image->sprite = Resources::LoadAssetTexture("ui/" + uiFile);
    if (const auto it = TheArt().slices.find(uiFile); it != TheArt().slices.end()) image->slice = it->second;
    return image;
}

GameObject* Overlay(const std::string& name) {
    auto* overlay = GameObject::Create(name, Engine::Get().PersistentRoot());
    overlay->transform().Stretch();
    overlay->SetAsLastSibling();
    return overlay;
}

Image* Backdrop(GameObject* parent, const std::string& name, Color color) {
    auto* backdrop = GameObject::Create(name, parent);
    Stretch(backdrop);
    auto* image = backdrop->AddComponent<Image>();
    image->color = color;
    return image;
}

GameObject* Panel(GameObject* parent, const std::string& name, Color color) {
    auto* panel = GameObject::Create(name, parent);
    auto* shadow = GameObject::Create("Card", panel);
    StretchOverShadow(shadow, "panel.png");
    SetSprite(shadow->AddComponent<Image>(), "panel.png")->color = color;
    return panel;
}

Image* Card(GameObject* parent, const std::string& name, Vector2 size, Color color) {
    auto* card = GameObject::Create(name, parent);
    Place(card, {0.5f, 0.5f}, {0, 0}, size);
    // pill.png has no shadow margin, so the card is exactly its rectangle.
    auto* image = SetSprite(card->AddComponent<Image>(), "pill.png");
    image->color = color;
    return image;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
            FontStyle font, TextAnchor alignment) {
    auto* label = GameObject::Create(name, parent)->AddComponent<Text>();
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
    StretchOverShadow(body, "button.png");
    auto* image = SetSprite(body->AddComponent<Image>(), "button.png");
    image->color = color;
    image->raycastTarget = false;
    go->AddComponent<Image>()->color = Color::Clear(); // the tappable area is the laid-out rectangle
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    Stretch(Label(go, "Text", text, size, textColor)->gameObject(), 16, 6, 16, 0);
    return button;
}

Button* PillButton(GameObject* parent, const std::string& name, const std::string& text, Color color, Color textColor) {
    auto* object = GameObject::Create(name, parent);
    auto* image = SetSprite(object->AddComponent<Image>(), "pill.png");
    image->color = color;
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    Text* label = Label(object, "Text", text, 26, textColor, FontStyle::Bold);
    Stretch(label->gameObject());
    label->wrap = false;
    return button;
}

Button* IconButton(GameObject* parent, const std::string& name, const std::string& iconFile, Color color,
                   Color iconColor, float inset) {
    auto* go = GameObject::Create(name, parent);
    auto* disc = SetSprite(go->AddComponent<Image>(), "circle.png");
    disc->color = color;
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = disc;
    Stretch(Icon(go, "Icon", iconFile, {0, 0}, iconColor)->gameObject(), inset, inset, inset, inset);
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
