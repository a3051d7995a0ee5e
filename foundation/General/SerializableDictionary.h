#pragma once
// A dictionary that content can store: two parallel lists authored in the editor, rebuilt into the
// map once the object is loaded. Changes made to the map at run time are not stored.
#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::General {

template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Map = std::map<TKey, TValue>;

    virtual ~SerializableDictionary() = default;

    // Before the object is stored: nothing, so the stored lists are those authored.
    void OnBeforeStore() {}
    // After the object is loaded: the map is rebuilt from the lists. A repeated key keeps its later
    // value; keys without a value are dropped, values beyond the last key ignored.
    void OnAfterLoad() {
        dictionary = Map();
        const std::size_t pairs = std::min(keysList.size(), valuesList.size());
        for (std::size_t i = 0; i < pairs; ++i) Set(keysList[i], valuesList[i]);
    }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& [key, value] : dictionary) keys.push_back(key);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (const auto& [key, value] : dictionary) values.push_back(value);
        return values;
    }
    int Count() const { return static_cast<int>(dictionary.size()); }

    // A missing key is a key-not-found error.
    const TValue& operator[](const TKey& key) const {
        auto it = dictionary.find(key);
        if (it == dictionary.end())
            throw engine::KeyNotFoundException("The given key was not present in the dictionary.");
        return it->second;
    }
    // Adds or replaces.
    void Set(const TKey& key, TValue value) { dictionary.insert_or_assign(key, std::move(value)); }
    // The value, or `defaultValue` when the key is missing.
    TValue Get(const TKey& key, TValue defaultValue) const {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? defaultValue : it->second;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = dictionary.find(key);
        if (it == dictionary.end()) return false;
        value = it->second;
        return true;
    }
    // A present key is an argument error.
    void Add(const TKey& key, TValue value) {
        if (!dictionary.emplace(key, std::move(value)).second)
            throw engine::ArgumentException("An item with the same key has already been added.");
    }
    void Clear() { dictionary.clear(); }
    bool Remove(const TKey& key) { return dictionary.erase(key) > 0; }
    bool ContainsKey(const TKey& key) const { return dictionary.count(key) > 0; }
    bool ContainsValue(const TValue& value) const {
        for (const auto& [key, held] : dictionary)
            if (held == value) return true;
        return false;
    }
    auto begin() const { return dictionary.begin(); }
    auto end() const { return dictionary.end(); }

    // What content stores (register these two fields with the type).
    std::vector<TKey> keysList;
    std::vector<TValue> valuesList;

protected:
    Map dictionary;
};

// Marks a dictionary field for the editor's drawer; it has no members.
struct SerializableDictionaryAttribute {};

}  // namespace Modules::General

namespace engine {

// Content fills the two lists and then calls the after-load hook by name.
template <class K, class V>
struct TypeRegistration<Modules::General::SerializableDictionary<K, V>> {
    using D = Modules::General::SerializableDictionary<K, V>;
    static void Register(TypeBuilder<D>& r) {
        r.Name("Modules.General.SerializableDictionary").template GenericArguments<K, V>();
        r.Field("keysList", &D::keysList).Field("valuesList", &D::valuesList);
        r.Method("OnAfterLoad", &D::OnAfterLoad).Method("OnBeforeStore", &D::OnBeforeStore);
    }
};

}  // namespace engine
