#pragma once
// What the container and the event aggregator need of the type system: identities that compare and
// hash, display and full names, bases with pointer adjustment, public constructors with an invoker,
// and the read-only collection shape. A type declares itself once:
//
//   static const bool declared = Types::Declare<Foo>().Implements<IFoo>().Constructor<IBar>();
//
// This adapter stands in until the engine's reflection registry offers the same facts; the container
// reaches types only through this header.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "foundation/Ioc/IDisposable.h"

namespace Modules::Trellon::Ioc {

class ObjectRef;
struct TypeData;

// A runtime type identity. The default value is "no type".
class Type {
public:
    Type() = default;
    explicit Type(const TypeData* data) : data_(data) {}

    bool IsNone() const { return data_ == nullptr; }
    explicit operator bool() const { return data_ != nullptr; }

    // Namespace-qualified, generic arguments in "<...>", arrays as "T[]", built-ins by short name.
    const std::string& DisplayName() const;
    // The namespace-qualified name as the type system prints it, without the display rewriting.
    const std::string& FullName() const;
    bool IsAbstract() const;
    bool IsClass() const;
    // Whether a value of this type can be stored in a variable of `target` (same type or a base).
    bool IsAssignableTo(Type target) const;
    // The element type when this is the read-only collection shape, else none.
    Type CollectionElementType() const;
    const TypeData* Data() const { return data_; }

    friend bool operator==(Type a, Type b) { return a.data_ == b.data_; }
    friend bool operator<(Type a, Type b) { return std::less<const TypeData*>()(a.data_, b.data_); }

private:
    const TypeData* data_ = nullptr;
};

// One public constructor: parameter types in order and a way to call it.
struct ConstructorInfo {
    std::vector<Type> parameterTypes;
    std::function<ObjectRef(std::span<const ObjectRef>)> invoke;
    // "Void .ctor(A, B)" with the parameters' full names.
    std::string ToString() const;
};

// The read-only collection shape: one C++ type serves the list, collection and enumerable forms.
template <class T>
using ReadOnlyList = std::vector<std::shared_ptr<T>>;

struct BaseLink {
    Type base;
    void* (*upcast)(void*);
};

struct TypeData {
    std::string rawName;
    std::string displayName;
    std::string fullName;
    bool isAbstract = false;
    bool isClass = false;
    std::vector<BaseLink> bases;
    std::vector<ConstructorInfo> constructors;
    Type elementType;
    // Builds the collection object from its elements (collection shapes only).
    ObjectRef (*makeCollection)(std::span<const ObjectRef>) = nullptr;

    // Adjusts a pointer to an object of this type into a pointer to `target`; nullptr when unrelated.
    void* CastTo(void* object, Type target) const;
};

namespace Types {
namespace detail {
template <class T>
constexpr std::string_view RawName() {
    std::string_view p = __PRETTY_FUNCTION__;
    const auto start = p.find("T = ") + 4;
    auto end = p.find_first_of(";]", start);
    return p.substr(start, end - start);
}

template <class T>
struct CollectionTraits : std::false_type {};
template <class E>
struct CollectionTraits<std::vector<std::shared_ptr<E>>> : std::true_type {
    using Element = E;
};

TypeData* NewTypeData(std::string_view rawName, bool isAbstract, bool isClass);
void RegisterRuntimeType(std::type_index index, const TypeData* data);
const TypeData* FindRuntimeType(std::type_index index);
void AddBase(TypeData* data, BaseLink link);
void AddConstructor(TypeData* data, ConstructorInfo info);
template <class E>
ObjectRef MakeCollection(std::span<const ObjectRef> items);
template <class T>
TypeData* Create();
}  // namespace detail

template <class T>
Type TypeOf() {
    static const TypeData* data = detail::Create<std::remove_cv_t<T>>();
    return Type(data);
}

// Declares the facts of T that C++ cannot discover: bases and public constructors.
template <class T>
class TypeBuilder {
public:
    // Each I must be a public base of T.
    template <class... I>
    TypeBuilder& Implements() {
        (detail::AddBase(Data(), BaseLink{TypeOf<I>(), &Upcast<I>}), ...);
        return *this;
    }
    // A public constructor taking a std::shared_ptr of each parameter type (a ReadOnlyList parameter
    // is taken as the list itself).
    template <class... P>
    TypeBuilder& Constructor();
    operator bool() const { return true; }

private:
    static TypeData* Data() { return const_cast<TypeData*>(TypeOf<T>().Data()); }
    template <class I>
    static void* Upcast(void* p) {
        static_assert(std::is_base_of_v<I, T>, "Implements<I>: I must be a base of the type");
        return static_cast<I*>(static_cast<T*>(p));
    }
};

// Visits the type and then its bases, depth first, each with the object pointer adjusted to it,
// until `visit` answers true; answers whether it did.
template <class F>
bool VisitSelfAndBases(Type type, void* object, F&& visit) {
    if (type.IsNone()) return false;
    if (visit(type, object)) return true;
    for (const auto& link : type.Data()->bases)
        if (VisitSelfAndBases(link.base, object ? link.upcast(object) : nullptr, visit)) return true;
    return false;
}

template <class T>
TypeBuilder<T> Declare() {
    auto* data = const_cast<TypeData*>(TypeOf<T>().Data());
    data->isAbstract = std::is_abstract_v<T>;
    if constexpr (std::is_polymorphic_v<T>) detail::RegisterRuntimeType(typeid(T), data);
    return TypeBuilder<T>();
}
}  // namespace Types

using Types::TypeOf;

}  // namespace Modules::Trellon::Ioc

template <>
struct std::hash<Modules::Trellon::Ioc::Type> {
    std::size_t operator()(Modules::Trellon::Ioc::Type t) const { return std::hash<const void*>()(t.Data()); }
};

namespace Modules::Trellon::Ioc {

// A shared reference to an object of any type, with the object's runtime type: what the container
// stores, caches and hands back. As<T>() adjusts the pointer along the declared bases.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}

    // Wraps a shared object under its runtime type (the most derived declared type when T is
    // polymorphic), so that every declared base of that type can be reached.
    template <class T>
    static ObjectRef From(std::shared_ptr<T> object) {
        ObjectRef ref;
        if (!object) return ref;
        using U = std::remove_cv_t<T>;
        U* raw = const_cast<U*>(object.get());
        ref.type_ = TypeOf<U>();
        ref.pointer_ = std::shared_ptr<void>(object, raw);
        if constexpr (requires { sizeof(U); }) {
            if constexpr (std::is_polymorphic_v<U>) {
                if (const TypeData* runtime = Types::detail::FindRuntimeType(typeid(*raw));
                    runtime && runtime != ref.type_.Data()) {
                    ref.type_ = Type(runtime);
                    ref.pointer_ = std::shared_ptr<void>(object, dynamic_cast<void*>(raw));
                }
            }
            if constexpr (std::is_base_of_v<IDisposable, U>) {
                ref.disposable_ = std::shared_ptr<IDisposable>(object, static_cast<IDisposable*>(raw));
            } else if constexpr (std::is_polymorphic_v<U>) {
                if (auto* d = dynamic_cast<IDisposable*>(raw)) ref.disposable_ = std::shared_ptr<IDisposable>(object, d);
            }
        }
        return ref;
    }

    // The object as a T, or nothing when it is missing or not a T.
    template <class T>
    std::shared_ptr<T> As() const {
        if (!pointer_) return nullptr;
        void* p = type_.Data()->CastTo(pointer_.get(), TypeOf<T>());
        if (!p) return nullptr;
        return std::shared_ptr<T>(pointer_, static_cast<T*>(p));
    }

    bool Is(Type type) const { return pointer_ && type_.IsAssignableTo(type); }
    Type GetType() const { return type_; }
    // The object's address under its runtime type: equal for two references to one object.
    const void* Address() const { return pointer_.get(); }
    const std::shared_ptr<IDisposable>& AsDisposable() const { return disposable_; }
    bool IsNull() const { return !pointer_; }
    explicit operator bool() const { return static_cast<bool>(pointer_); }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Address() == b.Address(); }

private:
    std::shared_ptr<void> pointer_;
    Type type_;
    std::shared_ptr<IDisposable> disposable_;
};

namespace Types {

template <class E>
ObjectRef detail::MakeCollection(std::span<const ObjectRef> items) {
    auto list = std::make_shared<ReadOnlyList<E>>();
    list->reserve(items.size());
    for (const auto& item : items) list->push_back(item.As<E>());
    return ObjectRef::From(std::move(list));
}

template <class T>
TypeData* detail::Create() {
    constexpr bool isClass = std::is_class_v<T>;
    bool isAbstract = false;
    if constexpr (requires { sizeof(T); }) isAbstract = std::is_abstract_v<T>;
    TypeData* data = NewTypeData(RawName<T>(), isAbstract, isClass);
    if constexpr (CollectionTraits<T>::value) {
        using E = typename CollectionTraits<T>::Element;
        data->elementType = TypeOf<E>();
        data->makeCollection = &MakeCollection<E>;
        data->displayName = TypeOf<E>().DisplayName() + "[]";
    }
    return data;
}

namespace detail {
template <class P>
decltype(auto) Argument(const ObjectRef& arg) {
    if constexpr (CollectionTraits<P>::value) {
        auto list = arg.As<P>();
        return list ? P(*list) : P();
    } else {
        return arg.As<P>();
    }
}
}  // namespace detail

template <class T>
template <class... P>
TypeBuilder<T>& TypeBuilder<T>::Constructor() {
    ConstructorInfo info;
    info.parameterTypes = {TypeOf<P>()...};
    info.invoke = [](std::span<const ObjectRef> args) {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return ObjectRef::From(std::make_shared<T>(detail::Argument<P>(args[I])...));
        }(std::index_sequence_for<P...>());
    };
    detail::AddConstructor(Data(), std::move(info));
    return *this;
}

}  // namespace Types
}  // namespace Modules::Trellon::Ioc
