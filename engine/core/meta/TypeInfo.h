#pragma once
// The registry's record of one type: names, bases and interfaces, constructors, fields in declaration
// order, methods callable by name, enum tables, collection shape, start-up declaration and execution
// order. Records are filled once by the type's registration (TypeBuilder) and read-only afterwards.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/meta/ObjectPtr.h"
#include "engine/core/meta/TypeId.h"

namespace engine {

// A value of any type, as fields and invokers take and give it.
using Any = std::any;

enum class TypeKind { Void, Primitive, String, Object, Enum, Class, Interface, Collection };

struct BaseLink {
    TypeId type;
    bool isInterface = false;
    void* (*upcast)(void*) = nullptr;  // from a pointer to the derived type to one to this base
};

struct ConstructorInfo {
    TypeId declaringType;
    std::vector<TypeId> parameters;
    std::function<ObjectPtr(std::span<const Any>)> invoker;

    // Builds a new object; the argument count must match. Arguments convert as AnyCast does.
    ObjectPtr Invoke(std::span<const Any> arguments) const;
    // "TypeName(Param.Full.Name, Other)".
    std::string Signature() const;
};

struct FieldInfo {
    std::string name;
    TypeId type;
    TypeId declaringType;
    bool isStatic = false;
    std::function<Any(const void*)> getter;
    std::function<void(void*, const Any&)> setter;
    // Takes the value over when it holds exactly the field's type (no copy); may be empty.
    std::function<void(void*, Any&&)> mover;
    std::function<void*(void*)> address;
    // Assigns the field of one instance from another's (no Any in between); may be empty.
    std::function<void(const void*, void*)> copier;

    // `instance` points at an object of the declaring type (ignored for a static field).
    Any Get(const void* instance) const { return getter(instance); }
    // The value must hold the field's type (or convert as AnyCast does); else InvalidCastException.
    void Set(void* instance, const Any& value) const { setter(instance, value); }
    // The same, moving the value in where it can: a collection read for the field is not copied.
    void Set(void* instance, Any&& value) const {
        if (mover)
            mover(instance, std::move(value));
        else
            setter(instance, value);
    }
    void* Address(void* instance) const { return address(instance); }
    // `to` takes `from`'s value of this field (both instances of the declaring type).
    void Copy(const void* from, void* to) const {
        if (copier)
            copier(from, to);
        else
            setter(to, getter(from));
    }
    // The same on a shared object of the declaring type or of a type derived from it.
    Any GetFrom(const ObjectPtr& object) const;
    void SetOn(const ObjectPtr& object, const Any& value) const;
};

enum class MethodArgument { None, String, Int, Float, Object };

struct MethodInfo {
    std::string name;
    MethodArgument argument = MethodArgument::None;
    TypeId argumentType;
    TypeId declaringType;
    std::function<void(void*, const Any&)> invoker;

    void Invoke(void* instance, const Any& argument = {}) const { invoker(instance, argument); }
    void InvokeOn(const ObjectPtr& object, const Any& argument = {}) const;
};

struct EnumEntry {
    std::string name;
    std::int64_t value;
};

class EnumInfo {
public:
    const std::vector<EnumEntry>& Entries() const { return entries_; }
    bool IsFlags() const { return isFlags_; }
    TypeId Type() const { return type_; }

    // The member of exactly that name (ASCII case folded when ignoreCase).
    std::optional<std::int64_t> ValueOf(std::string_view name, bool ignoreCase = false) const;
    // A name, a comma-separated list of names (values or-ed), or a decimal number.
    bool TryParse(std::string_view text, bool ignoreCase, std::int64_t& value) const;
    // As TryParse; ArgumentException "Requested value '{text}' was not found." when it fails.
    std::int64_t Parse(std::string_view text, bool ignoreCase = false) const;
    bool IsDefined(std::int64_t value) const { return NameOf(value) != nullptr; }
    // The first member declared with that value, or null.
    const std::string* NameOf(std::int64_t value) const;
    // The member's name; for flags the members' names joined by ", "; else the number.
    std::string ToString(std::int64_t value) const;

    Any Box(std::int64_t value) const { return box_(value); }
    std::int64_t Unbox(const Any& value) const { return unbox_(value); }

private:
    template <class T>
    friend class TypeBuilder;
    std::vector<EnumEntry> entries_;
    bool isFlags_ = false;
    TypeId type_;
    std::function<Any(std::int64_t)> box_;
    std::function<std::int64_t(const Any&)> unbox_;
};

enum class CollectionKind { List, Array, Map, Set, ReadOnlyList, ReadOnlyCollection, Enumerable };

struct CollectionShape {
    CollectionKind kind = CollectionKind::List;
    TypeId element;  // the value type for maps
    TypeId key;      // maps only
    std::function<Any()> createEmpty;
    // Appends (lists, arrays, read-only shapes) or inserts (sets) an element.
    std::function<void(Any&, const Any&)> append;
    // Sets map[key] = value, overwriting.
    std::function<void(Any&, const Any&, const Any&)> insert;
    // The same, moving elements (and keys) in when they hold exactly the shape's types; may be empty.
    std::function<void(Any&, Any&&)> appendMoving;
    std::function<void(Any&, Any&&, Any&&)> insertMoving;

    void Append(Any& c, Any&& e) const {
        if (appendMoving)
            appendMoving(c, std::move(e));
        else
            append(c, e);
    }
    void Insert(Any& c, Any&& k, Any&& v) const {
        if (insertMoving)
            insertMoving(c, std::move(k), std::move(v));
        else
            insert(c, k, v);
    }
    std::function<std::size_t(const Any&)> count;
    std::function<void(const Any&, const std::function<void(const Any&)>&)> forEach;
    std::function<void(const Any&, const std::function<void(const Any&, const Any&)>&)> forEachPair;

    bool IsMap() const { return kind == CollectionKind::Map; }
    // The read-only list, read-only collection and enumerable shapes.
    bool IsReadOnlyShape() const {
        return kind == CollectionKind::ReadOnlyList || kind == CollectionKind::ReadOnlyCollection ||
               kind == CollectionKind::Enumerable;
    }
};

// A service class's start-up declaration: position, the abstraction it is registered under and the
// abstractions it relies on.
struct StartUpDeclaration {
    int order = 0;
    TypeId bindTo;
    std::vector<TypeId> dependencies;
};

namespace detail {
template <class T>
void RunRegistration(TypeInfo& info);
template <class T>
void ApplyDefaults(TypeInfo& info);
}  // namespace detail

class TypeInfo {
public:
    TypeId Id() const { return TypeId(this); }
    std::size_t Index() const { return index_; }
    const std::type_info& NativeType() const { return *native_; }
    // True once a registration (built-in or the type's own) has run for it.
    bool IsRegistered() const { return isRegistered_; }

    const std::string& Name() const { return name_; }
    // Namespace-qualified, dotted; nested types joined with '+'.
    const std::string& FullName() const { return fullName_; }
    const std::string& Module() const { return module_; }
    // Built-ins by short name, generics as "Name<A, B>", arrays as "T[]", nested types with '.'.
    std::string DisplayName() const;

    TypeKind Kind() const { return kind_; }
    bool IsClass() const { return kind_ == TypeKind::Class || kind_ == TypeKind::Interface; }
    bool IsInterface() const { return kind_ == TypeKind::Interface; }
    bool IsEnum() const { return kind_ == TypeKind::Enum; }
    bool IsAbstract() const { return isAbstract_; }
    const std::vector<TypeId>& GenericArguments() const { return genericArguments_; }

    const std::vector<BaseLink>& Bases() const { return bases_; }
    // The first base that is not an interface; invalid when there is none.
    TypeId BaseType() const;

    const std::vector<ConstructorInfo>& Constructors() const { return constructors_; }
    const ConstructorInfo* ParameterlessConstructor() const;
    bool CanCreate() const { return ParameterlessConstructor() != nullptr; }
    // A new object through the parameterless constructor; InvalidOperationException without one.
    ObjectPtr Create() const;

    // Declared on this type, in declaration order.
    const std::vector<FieldInfo>& Fields() const { return fields_; }
    // The base class's fields first (recursively), then this type's own.
    std::vector<const FieldInfo*> AllFields() const;
    // This type's field of that name, else the nearest base's; static fields included.
    const FieldInfo* FindField(std::string_view name) const;

    const std::vector<MethodInfo>& Methods() const { return methods_; }
    // The first method of that name on this type or its bases; `argument` narrows overloads.
    const MethodInfo* FindMethod(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name, MethodArgument argument) const;

    const EnumInfo* Enum() const { return isEnumInfoSet_ ? &enum_ : nullptr; }
    const CollectionShape* Collection() const { return hasCollection_ ? &collection_ : nullptr; }
    // This type's own declaration, else the nearest base class's; null when none declares one.
    const StartUpDeclaration* StartUp() const;
    int ExecutionOrder() const { return executionOrder_; }

    // A default value (T{}) of a copyable, default-constructible type; empty otherwise.
    Any DefaultValue() const { return defaultValue_ ? defaultValue_() : Any(); }
    // A pointer to the T inside a value (T, shared pointer to T, or ObjectPtr assignable to T); null otherwise.
    const void* View(const Any& value) const { return view_ ? view_(value) : nullptr; }

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend void detail::RunRegistration(TypeInfo& info);
    template <class T>
    friend void detail::ApplyDefaults(TypeInfo& info);
    friend TypeInfo* AllocateTypeRecord(const std::type_info& native, std::size_t index);

    std::size_t index_ = 0;
    const std::type_info* native_ = nullptr;
    bool isRegistered_ = false;
    std::string name_, fullName_, module_, shortName_;
    TypeKind kind_ = TypeKind::Class;
    bool isAbstract_ = false;
    std::vector<TypeId> genericArguments_;
    std::vector<BaseLink> bases_;
    std::vector<ConstructorInfo> constructors_;
    bool suppressDefaultConstructor_ = false;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    EnumInfo enum_;
    bool isEnumInfoSet_ = false;
    CollectionShape collection_;
    bool hasCollection_ = false;
    std::optional<StartUpDeclaration> startUp_;
    int executionOrder_ = 0;
    Any (*defaultValue_)() = nullptr;
    const void* (*view_)(const Any&) = nullptr;
};

}  // namespace engine
