#pragma once
// Class-wide events: add, remove, clear and invoke. Invoking an event without listeners does nothing.
// Listeners added or removed while the event runs take effect from the next invoke.
#include <functional>
#include <utility>
#include <vector>

namespace pictavo {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id Add(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void Remove(Id id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& [id, listener] : snapshot) listener(args...);
    }

private:
    std::vector<std::pair<Id, Listener>> listeners_;
    Id lastId_ = 0;
};

} // namespace pictavo
