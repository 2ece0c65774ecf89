#pragma once
// A bounded cache that forgets the least recently used entries first. Each entry has a cost (bytes of
// a texture, say); entries are dropped, oldest use first, while the total cost or the number of
// entries is over its limit. A callback sees every dropped value so it can free what it holds.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace pictavo {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    using Evict = std::function<void(const Key&, Value&)>;

    LruCache(size_t maxEntries, size_t maxCost, Evict onEvict = {})
        : maxEntries_(maxEntries), maxCost_(maxCost), onEvict_(std::move(onEvict)) {}
    ~LruCache() { Clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The value for a key, marked as just used; nothing when absent.
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    // Adds (or replaces) an entry and trims the cache. The new entry itself is kept even when its cost
    // alone is over the limit, so the caller can use it this frame.
    Value& Put(const Key& key, Value value, size_t cost = 1) {
        if (auto it = index_.find(key); it != index_.end()) Drop(it->second);
        order_.push_front(Entry{key, std::move(value), cost});
        index_.emplace(key, order_.begin());
        cost_ += cost;
        Trim();
        return order_.front().value;
    }

    void Clear() {
        while (!order_.empty()) Drop(std::prev(order_.end()));
    }

    size_t size() const { return order_.size(); }
    size_t cost() const { return cost_; }
    bool Contains(const Key& key) const { return index_.count(key) > 0; }

private:
    struct Entry {
        Key key;
        Value value;
        size_t cost;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void Drop(Iterator it) {
        cost_ -= it->cost;
        if (onEvict_) onEvict_(it->key, it->value);
        index_.erase(it->key);
        order_.erase(it);
    }
    void Trim() {
        while (order_.size() > 1 && (order_.size() > maxEntries_ || cost_ > maxCost_)) Drop(std::prev(order_.end()));
    }

    size_t maxEntries_;
    size_t maxCost_;
    Evict onEvict_;
    std::list<Entry> order_; // most recent first
    std::unordered_map<Key, Iterator, Hash> index_;
    size_t cost_ = 0;
};

} // namespace pictavo
