#pragma once
// The containers the JSON reader builds: Dictionary keeps its entries in insertion order (a map read
// from text writes back with its members in the same order) and Array is a sequence distinct from a
// list, so that text read as a plain value yields an array of values rather than a list.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/PoolAllocator.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Ondrel {

namespace detail {
// Transparent hashing so that string-keyed dictionaries are searched by string_view without a copy.
template <class K>
struct KeyHash : std::hash<K> {};
template <>
struct KeyHash<std::string> {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};
template <class K>
struct KeyEqual : std::equal_to<K> {};
template <>
struct KeyEqual<std::string> {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};
// Blocks of up to kPooledBlockLimit bytes (16-aligned) are cut in turn from the thread's current slab
// and counted back into it (JsonBlockPool.cpp); larger ones are the allocator's. A block may be freed
// on any thread.
inline constexpr std::size_t kPooledBlockLimit = 1024;
void* PoolAllocate(std::size_t bytes);
void PoolFree(void* p, std::size_t bytes) noexcept;

struct JsonPoolFunctions {
    static void* Allocate(std::size_t bytes, std::size_t) { return PoolAllocate(bytes); }
    static void Deallocate(void* p, std::size_t bytes, std::size_t) noexcept { PoolFree(p, bytes); }
};
template <class T>
using PoolAllocator = engine::PoolAllocator<T, JsonPoolFunctions>;

// The containers themselves (held by engine::Any on the heap) take pooled blocks too.
struct PooledObject {
    static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { PoolFree(p, bytes); }
};

template <class K>
using LookupKey = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, const K&>;
}  // namespace detail

// A map that enumerates in insertion order; setting an existing key replaces its value in place.
// Small maps are searched linearly; an index is built once the map grows past a few entries.
template <class K, class V>
class Dictionary : public detail::PooledObject {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using Entries = std::vector<value_type, detail::PoolAllocator<value_type>>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    Dictionary() = default;
    Dictionary(std::initializer_list<value_type> items) {
        for (const auto& item : items) insert_or_assign(item.first, item.second);
    }
    Dictionary(const Dictionary& other) : entries_(other.entries_) {}
    Dictionary(Dictionary&&) noexcept = default;
    Dictionary& operator=(const Dictionary& other) {
        if (this != &other) {
            entries_ = other.entries_;
            index_.reset();
        }
        return *this;
    }
    Dictionary& operator=(Dictionary&&) noexcept = default;

    std::size_t size() const { return entries_.size(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t n) { entries_.reserve(n); }
    void clear() {
        entries_.clear();
        index_.reset();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // The value under `key`, or null.
    V* Find(detail::LookupKey<K> key) {
        const std::size_t i = IndexOf(key);
        return i == npos ? nullptr : &entries_[i].second;
    }
    const V* Find(detail::LookupKey<K> key) const { return const_cast<Dictionary*>(this)->Find(key); }
    bool ContainsKey(detail::LookupKey<K> key) const { return IndexOf(key) != npos; }
    bool TryGetValue(detail::LookupKey<K> key, V& value) const {
        const V* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }
    // KeyNotFoundException when the key is missing.
    const V& At(detail::LookupKey<K> key) const {
        const V* found = Find(key);
        if (!found) throw engine::KeyNotFoundException("The given key was not present in the dictionary.");
        return *found;
    }
    V& operator[](const K& key) {
        std::size_t i = IndexOf(key);
        if (i == npos) i = Append(K(key), V());
        return entries_[i].second;
    }

    // Adds, or replaces the value of an existing key (which keeps its position).
    void insert_or_assign(K key, V value) {
        const std::size_t i = IndexOf(key);
        if (i != npos)
            entries_[i].second = std::move(value);
        else
            Append(std::move(key), std::move(value));
    }
    void Set(K key, V value) { insert_or_assign(std::move(key), std::move(value)); }
    // Adds an entry the caller knows to be new (moved in once when given as temporaries).
    template <class KK, class VV>
    void AppendNew(KK&& key, VV&& value) {
        entries_.emplace_back(std::forward<KK>(key), std::forward<VV>(value));
        if (index_) index_->emplace(entries_.back().first, entries_.size() - 1);
    }

    // The same with an empty value, for the caller to fill in place.
    template <class KK>
    V& AppendNewEmpty(KK&& key) {
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<KK>(key)),
                              std::forward_as_tuple());
        if (index_) index_->emplace(entries_.back().first, entries_.size() - 1);
        return entries_.back().second;
    }

    bool Remove(detail::LookupKey<K> key) {
        const std::size_t i = IndexOf(key);
        if (i == npos) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        index_.reset();
        return true;
    }

    friend bool operator==(const Dictionary& a, const Dictionary& b) { return a.entries_ == b.entries_; }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    static constexpr std::size_t kLinearLimit = 8;
    using Index = std::unordered_map<K, std::size_t, detail::KeyHash<K>, detail::KeyEqual<K>>;

    std::size_t IndexOf(detail::LookupKey<K> key) const {
        if (entries_.size() <= kLinearLimit) {
            for (std::size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].first == key) return i;
            return npos;
        }
        if (!index_) {
            index_ = std::make_unique<Index>();
            index_->reserve(entries_.size() * 2);
            for (std::size_t i = 0; i < entries_.size(); ++i) index_->emplace(entries_[i].first, i);
        }
        const auto it = index_->find(key);
        return it == index_->end() ? npos : it->second;
    }
    std::size_t Append(K key, V value) {
        entries_.emplace_back(std::move(key), std::move(value));
        const std::size_t i = entries_.size() - 1;
        if (index_) index_->emplace(entries_[i].first, i);
        return i;
    }

    Entries entries_;
    mutable std::unique_ptr<Index> index_;
};

// A fixed sequence of T, as opposed to the growable list (std::vector) it is built like.
template <class T>
class Array : public std::vector<T, detail::PoolAllocator<T>>, public detail::PooledObject {
    using Base = std::vector<T, detail::PoolAllocator<T>>;

public:
    using Base::Base;
    Array() = default;
    explicit Array(std::vector<T> items)
        : Base(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end())) {}
};

// What a JSON object and a JSON array read as plain values are.
using JsonObject = Dictionary<std::string, engine::Any>;
using JsonArray = Array<engine::Any>;

}  // namespace Ondrel

namespace engine {

template <class K, class V>
struct TypeRegistration<Ondrel::Dictionary<K, V>> {
    static void Register(TypeBuilder<Ondrel::Dictionary<K, V>>& r) {
        r.Name("Ondrel.Dictionary").template GenericArguments<K, V>().template MapShape<K, V>();
    }
};
template <class T>
struct TypeRegistration<Ondrel::Array<T>> {
    static void Register(TypeBuilder<Ondrel::Array<T>>& r) {
        // The generic argument keeps the instance out of the name table; it displays as "T[]".
        r.Name("Array").template GenericArguments<T>().template SequenceShape<T>(CollectionKind::Array);
    }
};

}  // namespace engine
