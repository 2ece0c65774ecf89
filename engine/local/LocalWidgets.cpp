#include "engine/local/LocalWidgets.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <map>

namespace pictavo::local {
namespace {
// Nine-slice borders of the UI art ([left, top, right, bottom] in assets/ui/slices.json).
SliceBorder SliceOf(const std::string& file) {
    static const std::map<std::string, SliceBorder> slices = [] {
        std::map<std::string, SliceBorder> out;
        const auto text = Files::ReadPackageFile(Files::Combine(Resources::AssetsPath(), "ui/slices.json"));
        const auto json = text ? ParseJsonText(*text).value : nlohmann::json();
        if (!json.is_object()) {
            Log::Warning("assets/ui/slices.json is missing or unreadable; panels drawn without slices");
            return out;
        }
        for (const auto& [name, v] : json.items())
            if (v.is_array() && v.size() == 4 && v[0].is_number())
                out[name] = SliceBorder{v[0].get<float>(), v[3].get<float>(), v[2].get<float>(), v[1].get<float>()};
        return out;
    }();
    const auto it = slices.find(file);
    return it == slices.end() ? SliceBorder{} : it->second;
}

Image* Sliced(GameObject* object, const std::string& file, Color color) {
    auto* image = object->AddComponent<Image>();
    image->sprite = Resources::LoadAssetTexture("ui/" + file);
    image->slice = SliceOf(file);
    image->color = color;
    return image;
}
} // namespace

GameObject* Overlay(const std::string& name) {
    auto* overlay = GameObject::Create(name, Engine::Get().PersistentRoot());
    overlay->transform().Stretch();
    overlay->SetAsLastSibling();
    return overlay;
}

Image* Backdrop(GameObject* parent, Color color) {
    auto* backdrop = GameObject::Create("Backdrop", parent);
    backdrop->transform().Stretch();
    auto* image = backdrop->AddComponent<Image>();
    image->color = color;
    return image;
}

Image* Card(GameObject* parent, const std::string& name, Vector2 size, Color color) {
    auto* card = GameObject::Create(name, parent);
    card->transform().Place({0.5f, 0.5f}, {0, 0}, size);
    // pill.png has no shadow margin, so the card is exactly its rectangle.
    return Sliced(card, "pill.png", color);
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Color color, FontStyle font) {
    auto* object = GameObject::Create(name, parent);
    object->transform().Stretch();
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->font = font;
    label->shrinkToFit = true;
    label->minFontSize = size * 0.5f;
    return label;
}

Button* TextButton(GameObject* parent, const std::string& name, const std::string& text, Color color, Color textColor) {
    auto* object = GameObject::Create(name, parent);
    auto* image = Sliced(object, "pill.png", color);
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    Label(object, "Text", text, 26, textColor, FontStyle::Bold)->wrap = false;
    return button;
}

Button* CloseButton(GameObject* parent, const std::string& name) {
    auto* object = GameObject::Create(name, parent);
    auto* image = object->AddComponent<Image>();
    image->sprite = Resources::LoadAssetTexture("ui/circle.png");
    image->color = Color(0, 0, 0, 0.55f);
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    auto* icon = GameObject::Create("Icon", object);
    icon->transform().Stretch(14, 14, 14, 14);
    auto* iconImage = icon->AddComponent<Image>();
    iconImage->sprite = Resources::LoadAssetTexture("ui/close.png");
    iconImage->raycastTarget = false;
    return button;
}

FocusScope* KeyScope(GameObject* overlay, Button* primary, Button* cancel) {
    auto* scope = overlay->AddComponent<FocusScope>();
    scope->primary.Reset(primary);
    scope->cancel.Reset(cancel);
    return scope;
}

} // namespace pictavo::local
