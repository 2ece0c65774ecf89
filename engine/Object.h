#pragma once
// Base of everything that lives in a scene. Each object carries a life token so that a Weak<T>
// reference can tell when the object it points to has been destroyed.
#include <memory>

namespace pictavo {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<char> LifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

// A reference that reads as nothing once its object is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) { Reset(object); }
    void Reset(T* object = nullptr) {
        ptr_ = object;
        token_ = object ? static_cast<const Object*>(object)->LifeToken() : std::weak_ptr<char>{};
    }
    T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

} // namespace pictavo
