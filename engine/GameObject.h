#pragma once
// A scene object: name, tag, active flag, parent and children, a layout rectangle and components.
// Objects are owned by their parent; the roots are the scene root and the survive-scene-loads root.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pictavo {

class GameObject : public Object {
public:
    GameObject(std::string name, GameObject* parent);
    ~GameObject() override;

    // A new object under `parent` (the active scene's root when none is given).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Destruction takes effect at the end of the frame.
    static void Destroy(GameObject* object);
    // Moves a root object under the root that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    std::string name;
    std::string tag;

    RectTransform& transform() { return transform_; }
    const RectTransform& transform() const { return transform_; }

    void SetActive(bool active);
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    bool IsDestroyed() const { return destroyPending_; }
    bool IsPersistent() const;

    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetParent(GameObject* newParent);
    // A descendant by "a/b/c" path of names, or by name anywhere below (FindDeep).
    GameObject* Find(std::string_view path) const;
    GameObject* FindDeep(std::string_view name) const;
    // Path of names from the root, e.g. "Canvas/Board/Tile3".
    std::string Path() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        raw->frameHooks_ = Component::FrameHooksOf<T>();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (includeInactive || child->active_)
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !active_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void DestroyComponent(Component* component);

private:
    friend class Engine;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    void ActivateTree();   // Awake/OnEnable of the subtree, first time or after re-activation
    void DeactivateTree(); // OnDisable of the subtree
    void MarkDestroyed();

    RectTransform transform_;
    bool active_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

} // namespace pictavo
