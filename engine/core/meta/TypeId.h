#pragma once
// The identity of a type in the registry: cheap to copy, compare, order and hash. TypeOf<T>() (in
// TypeRegistry.h) gives it; a default TypeId is "no type". Order follows first use, so a run that uses
// types in the same order iterates maps keyed by TypeId in the same order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class TypeInfo;

class TypeId {
public:
    TypeId() = default;
    explicit TypeId(const TypeInfo* info) : info_(info) {}

    bool IsValid() const { return info_ != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // The registry record; only on a valid id.
    const TypeInfo& Info() const;
    const TypeInfo* InfoOrNull() const { return info_; }

    // Shortcuts to the record ("null" / empty for an invalid id).
    const std::string& Name() const;
    const std::string& FullName() const;
    std::string DisplayName() const;
    // Position in order of first use, from 1; 0 for an invalid id.
    std::size_t Index() const;

    friend bool operator==(TypeId a, TypeId b) { return a.info_ == b.info_; }
    friend bool operator<(TypeId a, TypeId b) { return a.Index() < b.Index(); }
    std::size_t Hash() const { return std::hash<const void*>()(info_); }
    std::int32_t GetHashCode() const { return static_cast<std::int32_t>(Index() * 2654435761u); }

private:
    const TypeInfo* info_ = nullptr;
};

// How a value of T is held decides nothing about its type: a shared pointer to a class is that class,
// as a reference to an object is in the game's own terms. Other modules add their handle types.
template <class T>
struct HeldType {
    using type = T;
};
template <class T>
struct HeldType<std::shared_ptr<T>> {
    using type = typename HeldType<std::remove_cv_t<T>>::type;
};
template <class T>
struct HeldType<std::weak_ptr<T>> {
    using type = typename HeldType<std::remove_cv_t<T>>::type;
};
template <class T>
using HeldType_t = typename HeldType<std::remove_cvref_t<T>>::type;

template <class T>
TypeId TypeOf();

}  // namespace engine

template <>
struct std::hash<engine::TypeId> {
    std::size_t operator()(engine::TypeId id) const { return id.Hash(); }
};
