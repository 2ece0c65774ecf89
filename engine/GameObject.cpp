/*
 * Maintains the object tree and runs the life cycle of the components in it. A parent owns its
 * children, while the pointer back to the parent owns nothing. Attaching or switching on calls
 * Awake and OnEnable at once in an active tree, but during construction the object is only noted
 * with the engine, which activates it at the end. Start is always left to the engine's queue.
 * Destruction is in two steps: objects and components are flagged here and queued, and the engine
 * deletes them later.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"

#include <algorithm>

namespace pictavo {

// Only records the parent; Create is what puts the object into the parent's list, which then owns
// it.
GameObject::GameObject(std::string n, GameObject* parent) : name(std::move(n)), transform_(this), parent_(parent) {}

GameObject::~GameObject() {
    // Children first, then our components, so references downwards stay valid while they go.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (!parent) parent = Engine::Get().SceneRoot();
    auto object = std::make_unique<GameObject>(std::move(name), parent);
    GameObject* raw = object.get();
    parent->children_.push_back(std::move(object));
    Engine::Get().NoteTreeChanged();
    if (Engine::Get().UnderConstruction()) Engine::Get().NoteConstructed(raw);
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    // Destroying an object flags its whole subtree, so a later call on it or on something below it
    // does nothing.
    if (!object || object->destroyPending_) return;
    object->MarkDestroyed();
    Engine::Get().QueueDestroy(object);
}

// Flags the subtree at once, so that lookups and activation skip these objects while they wait to
// be deleted.
void GameObject::MarkDestroyed() {
    destroyPending_ = true;
    for (auto& child : children_) child->MarkDestroyed();
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Climbs to the ancestor just below the tree's root, because the whole branch moves. For
    // root/A/B/C, a call on B moves A, and with it B and C.
    GameObject* root = object;
    while (root->parent_ && root->parent_->parent_) root = root->parent_;
    if (root->parent_ == Engine::Get().PersistentRoot()) return;
    root->SetParent(Engine::Get().PersistentRoot());
}

bool GameObject::IsPersistent() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root == Engine::Get().PersistentRoot();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    Engine::Get().NoteTreeChanged();
    // Must be taken before the flag changes: DeactivateTree is needed only if the object was
    // active until now.
    const bool wasActive = activeInHierarchy();
    if (!active) {
        // Cleared before the hooks run, so an OnDisable that asks already sees the object as
        // inactive.
        active_ = false;
        if (wasActive) DeactivateTree();
        return;
    }
    active_ = true;
    if (Engine::Get().UnderConstruction()) Engine::Get().NoteConstructed(this); // activated at its end
    else if (activeInHierarchy()) ActivateTree();
}

// Can run repeatedly on the same objects: awoken_ limits Awake to one call, and enabledCalled_
// limits OnEnable to one call per activation.
void GameObject::ActivateTree() {
    if (!active_ || destroyPending_) return;
    // Goes by index and reads the size each time, because a hook may attach components and make
    // the vector move its storage.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        // The flag is set before the call, so a hook that leads back here does not run Awake a
        // second time.
        if (!c->awoken_) { c->awoken_ = true; c->Awake(); }
        if (!active_ || destroyPending_) return; // Awake may deactivate or destroy its object
        if (c->enabled_ && !c->enabledCalled_) { c->enabledCalled_ = true; c->OnEnable(); }
        if (c->enabled_ && !c->started_) Engine::Get().QueueStart(c);
        if (!active_ || destroyPending_) return;
    }
    // A child's Awake may move an object elsewhere (DontDestroyOnLoad) or add and remove children:
    // walk a snapshot so no sibling is skipped.
    std::vector<Weak<GameObject>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(child.get());
    for (auto& weak : children)
        if (GameObject* child = weak.get(); child && child->parent_ == this) child->ActivateTree();
}

void GameObject::DeactivateTree() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Routines stop even on a component whose OnEnable was never called.
        c->StopAllCoroutines();
        if (c->enabledCalled_) { c->enabledCalled_ = false; c->OnDisable(); }
    }
    // A child that is itself switched off is passed over, with everything below it: its subtree
    // was not active.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->DeactivateTree();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    Engine::Get().NoteTreeChanged();
    if (Engine::Get().UnderConstruction()) {
        Engine::Get().NoteConstructed(this); // woken at its end
        return;
    }
    // In an inactive tree the component just waits; ActivateTree wakes it when the object becomes
    // active.
    if (!activeInHierarchy()) return;
    c->awoken_ = true;
    c->Awake();
    // Everything is checked again because Awake may have switched off the object or the component,
    // or switched the object off and on, which already called OnEnable.
    if (c->enabled_ && activeInHierarchy() && !c->enabledCalled_) { c->enabledCalled_ = true; c->OnEnable(); }
    if (c->enabled_) Engine::Get().QueueStart(c);
}

void GameObject::DestroyComponent(Component* component) {
    if (!component || component->destroyed_) return;
    // The component stays in the object's list until the engine deletes it; the flag makes
    // ActivateTree pass it over meanwhile.
    component->destroyed_ = true;
    Engine::Get().NoteTreeChanged();
    Engine::Get().QueueDestroy(component);
}

int GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return int(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const int from = SiblingIndex();
    // Ownership is taken out of the list first; erasing the entry while it still held the object
    // would delete it.
    auto self = std::move(sib[size_t(from)]);
    sib.erase(sib.begin() + from);
    // The index counts positions after the object has been taken out, so it is also the final one:
    // moving A to 2 in A, B, C, D gives B, C, A, D. A negative or too large index means last.
    if (index < 0 || size_t(index) > sib.size()) index = int(sib.size());
    sib.insert(sib.begin() + index, std::move(self));
    Engine::Get().NoteTreeChanged();
}

void GameObject::SetParent(GameObject* newParent) {
    if (!newParent || newParent == parent_) return;
    auto& sib = parent_->children_;
    const int from = SiblingIndex();
    auto self = std::move(sib[size_t(from)]);
    sib.erase(sib.begin() + from);
    parent_ = newParent;
    // The object becomes the last child of its new parent; its former position is not kept.
    newParent->children_.push_back(std::move(self));
    Engine::Get().NoteTreeChanged();
}

// Follows one name per level and takes the first child that matches, without going back: if the
// first "Panel" has no "Title", "Panel/Title" gives null even when a second "Panel" has one. An
// empty path gives the object itself, and inactive objects are found too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name == part && !child->destroyPending_) { next = child.get(); break; }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

// Searches depth first, so a match deep inside the first child wins over the second child itself.
GameObject* GameObject::FindDeep(std::string_view n) const {
    for (const auto& child : children_) {
        if (child->destroyPending_) continue;
        if (child->name == n) return child.get();
        if (auto* found = child->FindDeep(n)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    // The root of the tree is left out of the path: Play under Menu under the root gives
    // "Menu/Play". A root itself gives its own name.
    if (!parent_ || !parent_->parent_) return name;
    return parent_->Path() + "/" + name;
}

} // namespace pictavo
