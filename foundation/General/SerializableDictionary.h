#pragma once
// A dictionary that content can store: two parallel lists authored in the editor, rebuilt into an
// insertion-ordered map once the object is loaded (content calls OnAfterLoad by name). Changes made
// to the map at run time are not stored. The screen and popup tables derive from it.
#include <utility>
#include <vector>

#include "engine/content/SerializedDictionary.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::General {

template <class TKey, class TValue>
class SerializableDictionary : public engine::content::SerializedDictionary<TKey, TValue> {
    using Base = engine::content::SerializedDictionary<TKey, TValue>;

public:
    virtual ~SerializableDictionary() = default;

    // OnBeforeStore does nothing, so the stored lists are those authored. OnAfterLoad rebuilds the
    // map: for each index with both a key and a value the pair is set, so a repeated key keeps its
    // first position with the later value, keys without a value are dropped and values beyond the
    // last key ignored. Both come from the base, as do keysList and valuesList.
    using Base::OnAfterLoad;
    using Base::OnBeforeStore;

    int Count() const { return static_cast<int>(Base::Count()); }
    // A missing key is a key-not-found error.
    const TValue& operator[](const TKey& key) const { return Base::Get(key); }
    using Base::Get;
    // The value, or `defaultValue` when the key is missing.
    TValue Get(const TKey& key, TValue defaultValue) const { return Base::GetOr(key, std::move(defaultValue)); }
    // Set adds or replaces; Add refuses a present key with an argument error. Keys, Values and the
    // iteration run in insertion order.
};

// Marks a dictionary field for the editor's drawer; it has no members.
struct SerializableDictionaryAttribute {};

}  // namespace Modules::General

namespace engine {

// Content finds the two stored lists and the after-load hook through the base.
template <class K, class V>
struct TypeRegistration<Modules::General::SerializableDictionary<K, V>> {
    using D = Modules::General::SerializableDictionary<K, V>;
    static void Register(TypeBuilder<D>& r) {
        r.Name("Modules.General.SerializableDictionary")
            .template GenericArguments<K, V>()
            .template Base<content::SerializedDictionary<K, V>>();
    }
};

}  // namespace engine
