#pragma once
// A template object: a factory that builds a fresh object tree under a parent. Instantiating runs the
// new objects' Awake/OnEnable once the whole tree is built, so the factory can wire fields first.
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <functional>

namespace pictavo {

class Prefab {
public:
    using Factory = std::function<GameObject*(GameObject* parent)>;
    Prefab() = default;
    Prefab(Factory factory) : factory_(std::move(factory)) {}
    explicit operator bool() const { return bool(factory_); }

    GameObject* Instantiate(GameObject* parent) const {
        if (!factory_) return nullptr;
        Engine::Get().BeginConstruction();
        GameObject* object = factory_(parent ? parent : Engine::Get().SceneRoot());
        Engine::Get().EndConstruction();
        return object;
    }
    template <class T>
    T* Instantiate(GameObject* parent) const {
        GameObject* object = Instantiate(parent);
        return object ? object->GetComponent<T>() : nullptr;
    }

private:
    Factory factory_;
};

} // namespace pictavo
