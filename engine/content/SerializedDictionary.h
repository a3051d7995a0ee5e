#pragma once
// A dictionary that content can author: stored as two parallel lists (keysList, valuesList) and
// rebuilt into an insertion-ordered map after load. For each index that has both a key and a value
// the pair is set: a later duplicate key replaces the value (keeping the key's first position), keys
// without a value are dropped, values beyond the last key are ignored. Storing writes the lists as
// authored, so pairs added at run time are not stored.
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/meta/TypeRegistry.h"

namespace engine::content {

// `Alloc` places the pairs and their index (a component's network lists on the scene's arena, say).
template <class K, class V, class Alloc = std::allocator<std::pair<K, V>>>
class SerializedDictionary {
public:
    using Pair = std::pair<K, V>;

    std::vector<K> keysList;
    std::vector<V> valuesList;

    SerializedDictionary() = default;
    // The index points into the pair list, so a copy rebuilds it over its own list; a move keeps it.
    SerializedDictionary(const SerializedDictionary& other)
        : keysList(other.keysList), valuesList(other.valuesList), entries_(other.entries_) {
        Reindex();
    }
    SerializedDictionary& operator=(const SerializedDictionary& other) {
        if (this != &other) {
            keysList = other.keysList;
            valuesList = other.valuesList;
            entries_ = other.entries_;
            Reindex();
        }
        return *this;
    }
    SerializedDictionary(SerializedDictionary&&) noexcept = default;
    SerializedDictionary& operator=(SerializedDictionary&&) noexcept = default;

    // After-load hook: rebuilds the map from the two lists.
    void OnAfterLoad() {
        Clear();
        const size_t n = keysList.size() < valuesList.size() ? keysList.size() : valuesList.size();
        for (size_t i = 0; i < n; ++i) Set(keysList[i], valuesList[i]);
    }
    // Before-store hook: nothing, the lists stay as authored.
    void OnBeforeStore() {}

    size_t Count() const { return entries_.size(); }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    bool ContainsValue(const V& value) const {
        for (const auto& e : entries_)
            if (e.second == value) return true;
        return false;
    }
    bool TryGetValue(const K& key, V& value) const {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        value = it->second->second;
        return true;
    }
    // KeyNotFoundException when the key is missing.
    const V& Get(const K& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) throw KeyNotFoundException("The given key was not present in the dictionary.");
        return it->second->second;
    }
    V GetOr(const K& key, V fallback) const {
        auto it = index_.find(key);
        return it == index_.end() ? std::move(fallback) : it->second->second;
    }
    // Adds or replaces.
    void Set(const K& key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            it->second->second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.emplace(entries_.end(), key, std::move(value)));
    }
    // ArgumentException when the key is present.
    void Add(const K& key, V value) {
        if (ContainsKey(key)) throw ArgumentException("An item with the same key has already been added.", "key");
        Set(key, std::move(value));
    }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(it->second);
        index_.erase(it);
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    std::vector<K> Keys() const {
        std::vector<K> out;
        for (const auto& e : entries_) out.push_back(e.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        for (const auto& e : entries_) out.push_back(e.second);
        return out;
    }
    // Pairs in insertion order.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    void Reindex() {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
    }

    template <class T>
    using Rebound = typename std::allocator_traits<Alloc>::template rebind_alloc<T>;
    using Entries = std::list<Pair, Rebound<Pair>>;
    // A list, so that removing a pair keeps every other pair's place without shifting.
    Entries entries_;
    std::map<K, typename Entries::iterator, std::less<K>, Rebound<std::pair<const K, typename Entries::iterator>>>
        index_;
};

}  // namespace engine::content

namespace engine {

template <class K, class V>
struct TypeRegistration<content::SerializedDictionary<K, V>> {
    using D = content::SerializedDictionary<K, V>;
    static void Register(TypeBuilder<D>& r) {
        r.Name("engine.content.SerializedDictionary").template GenericArguments<K, V>();
        r.Field("keysList", &D::keysList).Field("valuesList", &D::valuesList);
        r.Method("OnAfterLoad", &D::OnAfterLoad).Method("OnBeforeStore", &D::OnBeforeStore);
    }
};

}  // namespace engine
