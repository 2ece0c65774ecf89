#pragma once
// Scene-singleton bases.
//  Singleton<T>: Instance() returns the registered instance; when none is registered (or it was
//  destroyed) it searches the loaded scenes for an active T and registers it. It never creates one.
//  Singleton_DDOL<T>: the same lookup, plus a creation step (RegisterInstance, run from Awake): the
//  first instance registers itself and survives scene loads; a later copy destroys its scene object.
// Every class-wide instance of the game goes through these two: one registration, one search rule.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace pictavo {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* t = instance_.get(); t && !t->gameObject()->IsDestroyed()) return t;
        T* found = FindObjectOfType<T>();
        instance_.Reset(found);
        return found;
    }
    static bool HasInstance() { return instance_.get() != nullptr; }
    // The registered instance only, without the scene search: for a service that must not be
    // reached before its own set-up has registered it.
    static T* Registered() {
        T* t = instance_.get();
        return t && !t->gameObject()->IsDestroyed() ? t : nullptr;
    }

protected:
    static void Register(T* t) { instance_.Reset(t); }
    static inline Weak<T> instance_;
};

template <class T>
class Singleton_DDOL : public Singleton<T> {
public:
    void Awake() override { RegisterInstance(); }

protected:
    // Returns false when this copy was a duplicate and is being destroyed.
    bool RegisterInstance() {
        T* self = static_cast<T*>(this);
        T* registered = Singleton<T>::instance_.get();
        if (registered && registered != self && !registered->gameObject()->IsDestroyed()) {
            Log::Info("destroyed");
            GameObject::Destroy(this->gameObject());
            return false;
        }
        Singleton<T>::instance_.Reset(self);
        GameObject::DontDestroyOnLoad(this->gameObject());
        return true;
    }
};

} // namespace pictavo
