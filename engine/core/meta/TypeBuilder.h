/*
 * Turns C++ declarations into runtime metadata: the calls fill the TypeInfo the builder was given
 * and wrap typed access in type-erased closures. Value and Flags share EnumTable, and the two
 * shape methods share BeginShape. The closures capture member pointers and ids by value, not the
 * builder, so they keep working after it is gone. Those for fields and methods cast a bare void
 * pointer straight to T, so the caller must pass the address of the T part of the object.
 */
#pragma once
// The declarative lines a type's registration is written in:
//   ENGINE_REGISTER_TYPE(Valve) {
//       r.Name("Sprocklet.Pipes.Valve").Base<Component>().Interface<IClickable>();
//       r.Constructor<>().Field("angle", &Valve::angle).Method("ShotStart", &Valve::ShotStart);
//   }
// Each call appends to the type's record in the order written (fields and enum values keep it).
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/base/Exceptions.h"
#include "engine/core/meta/AnyCast.h"
#include "engine/core/meta/TypeInfo.h"

namespace engine {

namespace detail {

// Splits a member function pointer into its class and parameter types and drops the return type.
// Plain and const signatures match; another qualifier, such as noexcept, fails to compile.
template <class M>
struct MemberFunction;
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...)> {
    using Class = C;
    using Args = std::tuple<A...>;
    static constexpr std::size_t arity = sizeof...(A);
};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)> {};

// References and const are stripped first, so const std::string& counts as String. bool is kept
// out of Int and falls through to Object, as do enums, which are not integral types.
template <class P>
constexpr MethodArgument ArgumentKindOf() {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, std::string>)
        return MethodArgument::String;
    else if constexpr (std::is_integral_v<D> && !std::is_same_v<D, bool>)
        return MethodArgument::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return MethodArgument::Float;
    else
        return MethodArgument::Object;
}

// Lets shapes append to containers whose mutators are not public (the read-only shapes).
struct ShapeAccess {
    template <class C, class E>
    static void Append(C& container, E&& element) {
        // The test has to sit inside ShapeAccess, which is the friend: elsewhere the private
        // push_back of the read-only shapes would not count and the insert branch would be chosen.
        // A vector takes the first branch, a std::set the second.
        if constexpr (requires { container.push_back(std::forward<E>(element)); })
            container.push_back(std::forward<E>(element));
        else
            container.insert(std::forward<E>(element));
    }
};

// The value as a T: moved out when it holds exactly a T, else converted as AnyCast does.
template <class T>
T TakeAs(Any& value) {
    // Afterwards the Any still holds a T, but a moved-from one, so the caller should not rely on
    // its value.
    if (T* held = std::any_cast<T>(&value)) return std::move(*held);
    return AnyCast<T>(value);
}

// Gives a reference into the Any itself, so changes reach the stored container and not a copy. The
// type must match exactly; no conversion is tried.
template <class T>
T& ShapeTarget(Any& value) {
    T* target = std::any_cast<T>(&value);
    if (!target) throw InvalidCastException("The collection value does not hold its own type.");
    return *target;
}
template <class T>
const T& ShapeSource(const Any& value) {
    const T* source = std::any_cast<T>(&value);
    if (!source) throw InvalidCastException("The collection value does not hold its own type.");
    return *source;
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    TypeInfo& Info() { return info_; }

    // "Namespace.Type" or "Namespace.Outer+Inner"; the simple name is the last segment.
    TypeBuilder& Name(std::string fullName) {
        const auto cut = fullName.find_last_of(".+");
        // Cut before fullName is moved away. "Game.Outer+Inner" gives "Inner"; a name without a
        // separator serves as both.
        info_.name_ = cut == std::string::npos ? fullName : fullName.substr(cut + 1);
        info_.fullName_ = std::move(fullName);
        return *this;
    }
    // The module (library) the type belongs to, for names written "Namespace.Type, Module".
    TypeBuilder& Module(std::string module) {
        info_.module_ = std::move(module);
        return *this;
    }
    // The short name a built-in type is displayed by ("int", "string").
    TypeBuilder& ShortName(std::string shortName) {
        info_.shortName_ = std::move(shortName);
        return *this;
    }
    TypeBuilder& Kind(TypeKind kind) {
        info_.kind_ = kind;
        return *this;
    }
    TypeBuilder& AsInterface() { return Kind(TypeKind::Interface); }

    template <class B>
    TypeBuilder& Base() {
        return AddBase<B>(false);
    }
    template <class I>
    TypeBuilder& Interface() {
        return AddBase<I>(true);
    }
    template <class... A>
    TypeBuilder& GenericArguments() {
        info_.genericArguments_ = {TypeOf<A>()...};
        return *this;
    }

    // A public constructor T(A...); arguments convert from Any as AnyCast does.
    template <class... A>
    TypeBuilder& Constructor() {
        static_assert(std::is_constructible_v<T, A...>, "no such constructor");
        return Factory<A...>([](A... args) { return std::make_shared<T>(std::forward<A>(args)...); });
    }
    // A creation path with the given parameter types that returns a std::shared_ptr<T>.
    template <class... A, class F>
    TypeBuilder& Factory(F make) {
        // Entries keep the written order, and TypeInfo::ParameterlessConstructor takes the first
        // one without parameters, so the earlier of two such entries is used by Create.
        ConstructorInfo c;
        c.declaringType = info_.Id();
        c.parameters = {TypeOf<A>()...};
        const TypeId self = info_.Id();
        c.invoker = [make, self](std::span<const Any> args) -> ObjectPtr {
            return Invoke<A...>(make, self, args, std::index_sequence_for<A...>());
        };
        info_.constructors_.push_back(std::move(c));
        return *this;
    }
    // Leaves out the parameterless constructor a default-constructible class otherwise gets.
    TypeBuilder& NoPublicConstructor() {
        info_.suppressDefaultConstructor_ = true;
        return *this;
    }

    // C may be a base of T, since &T::member has the type F Base::* for an inherited member. The
    // field is still recorded as declared by T, so the closures expect a pointer to T, not to C.
    template <class F, class C>
    TypeBuilder& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
        static_assert(std::is_copy_constructible_v<F>, "fields are read and written by value");
        FieldInfo f;
        f.name = std::move(name);
        f.type = TypeOf<F>();
        f.declaringType = info_.Id();
        f.getter = [member](const void* obj) { return Any(static_cast<const T*>(obj)->*member); };
        f.setter = [member](void* obj, const Any& value) { static_cast<T*>(obj)->*member = AnyCast<F>(value); };
        // Left empty when F cannot be move-assigned; FieldInfo::Set then uses the setter. The
        // copier below follows the same pattern, with FieldInfo::Copy falling back to getter plus
        // setter.
        if constexpr (std::is_move_assignable_v<F>)
            f.mover = [member](void* obj, Any&& value) { static_cast<T*>(obj)->*member = detail::TakeAs<F>(value); };
        f.address = [member](void* obj) -> void* { return &(static_cast<T*>(obj)->*member); };
        if constexpr (std::is_copy_assignable_v<F>)
            f.copier = [member](const void* from, void* to) {
                static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member;
            };
        info_.fields_.push_back(std::move(f));
        return *this;
    }
    // A class-level field.
    template <class F>
    TypeBuilder& StaticField(std::string name, F* variable) {
        // The closures ignore the instance, so it may be null. The variable is held by address and
        // must outlive the record. No copier is set, so FieldInfo::Copy reads the shared variable
        // and writes it back.
        FieldInfo f;
        f.name = std::move(name);
        f.type = TypeOf<F>();
        f.declaringType = info_.Id();
        f.isStatic = true;
        f.getter = [variable](const void*) { return Any(*variable); };
        f.setter = [variable](void*, const Any& value) { *variable = AnyCast<F>(value); };
        if constexpr (std::is_move_assignable_v<F>)
            f.mover = [variable](void*, Any&& value) { *variable = detail::TakeAs<F>(value); };
        f.address = [variable](void*) -> void* { return variable; };
        info_.fields_.push_back(std::move(f));
        return *this;
    }

    // A member function with no parameter or one (string, integer, float or object), callable by name.
    template <class M>
    TypeBuilder& Method(std::string name, M method) {
        using Traits = detail::MemberFunction<M>;
        using C = typename Traits::Class;
        static_assert(std::is_base_of_v<C, T>, "the method belongs to another class");
        static_assert(Traits::arity <= 1, "methods callable by name take at most one argument");
        MethodInfo m;
        m.name = std::move(name);
        m.declaringType = info_.Id();
        if constexpr (Traits::arity == 0) {
            // The return value is discarded and the Any ignored; m.argument keeps its default,
            // None.
            m.invoker = [method](void* obj, const Any&) { (static_cast<T*>(obj)->*method)(); };
        } else {
            using P = std::tuple_element_t<0, typename Traits::Args>;
            m.argument = detail::ArgumentKindOf<P>();
            m.argumentType = TypeOf<P>();
            m.invoker = [method](void* obj, const Any& arg) { (static_cast<T*>(obj)->*method)(AnyCast<P>(arg)); };
        }
        info_.methods_.push_back(std::move(m));
        return *this;
    }

    // Enumerations: members in declaration order.
    template <class E = T>
    requires std::is_enum_v<E> TypeBuilder& Value(std::string name, E value) {
        EnumTable().entries_.push_back({std::move(name), static_cast<std::int64_t>(value)});
        return *this;
    }
    // The extra parameter E makes the constraint part of a member template, so TypeBuilder still
    // compiles for types that are not enums.
    template <class E = T>
    requires std::is_enum_v<E> TypeBuilder& Flags() {
        EnumTable().isFlags_ = true;
        return *this;
    }

    // The other overloads end here. Invalid dependency ids are dropped, so the stored list holds
    // valid ones, and a second call replaces the whole declaration.
    TypeBuilder& StartUp(StartUpDeclaration declaration) {
        std::erase_if(declaration.dependencies, [](TypeId t) { return !t.IsValid(); });
        info_.startUp_ = std::move(declaration);
        return *this;
    }
    TypeBuilder& StartUp(int order) { return StartUp(StartUpDeclaration{order, {}, {}}); }
    template <class BindTo, class... Dependencies>
    TypeBuilder& StartUp(int order) {
        return StartUp(StartUpDeclaration{order, TypeOf<BindTo>(), {TypeOf<Dependencies>()...}});
    }
    // Unlike the start-up declaration, this is not looked up on base classes:
    // TypeInfo::ExecutionOrder returns the type's own value.
    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder_ = order;
        return *this;
    }

    // Collection shapes: a sequence of E (push_back or insert), a map K -> V.
    template <class E>
    TypeBuilder& SequenceShape(CollectionKind kind) {
        CollectionShape& s = BeginShape(kind);
        s.element = TypeOf<E>();
        s.append = [](Any& c, const Any& e) { detail::ShapeAccess::Append(detail::ShapeTarget<T>(c), AnyCast<E>(e)); };
        if constexpr (std::is_move_constructible_v<E>)
            s.appendMoving = [](Any& c, Any&& e) {
                detail::ShapeAccess::Append(detail::ShapeTarget<T>(c), detail::TakeAs<E>(e));
            };
        s.count = [](const Any& c) -> std::size_t { return detail::ShapeSource<T>(c).size(); };
        // Each element is copied into a temporary Any. fn runs during the iteration, so it must
        // not add or remove elements.
        s.forEach = [](const Any& c, const std::function<void(const Any&)>& fn) {
            for (const auto& e : detail::ShapeSource<T>(c)) fn(Any(e));
        };
        return *this;
    }
    template <class K, class V>
    TypeBuilder& MapShape() {
        CollectionShape& s = BeginShape(CollectionKind::Map);
        s.key = TypeOf<K>();
        s.element = TypeOf<V>();
        // Both conversions finish before insert_or_assign starts, so one that throws leaves the
        // map unchanged. A key already present keeps its single entry and gets the new value.
        s.insert = [](Any& c, const Any& k, const Any& v) {
            detail::ShapeTarget<T>(c).insert_or_assign(AnyCast<K>(k), AnyCast<V>(v));
        };
        if constexpr (std::is_move_constructible_v<K> && std::is_move_constructible_v<V>)
            s.insertMoving = [](Any& c, Any&& k, Any&& v) {
                detail::ShapeTarget<T>(c).insert_or_assign(detail::TakeAs<K>(k), detail::TakeAs<V>(v));
            };
        s.count = [](const Any& c) -> std::size_t { return detail::ShapeSource<T>(c).size(); };
        s.forEachPair = [](const Any& c, const std::function<void(const Any&, const Any&)>& fn) {
            for (const auto& [k, v] : detail::ShapeSource<T>(c)) fn(Any(k), Any(v));
        };
        return *this;
    }

private:
    template <class B>
    TypeBuilder& AddBase(bool isInterface) {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base of this type");
        // The step through T* lets the compiler adjust the address. If T derives from A and B, and
        // B lies 8 bytes in, a T at 1000 gives a B at 1008; casting void* straight to B* would
        // keep 1000.
        info_.bases_.push_back(
            BaseLink{TypeOf<B>(), isInterface, [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
        return *this;
    }

    // Value and Flags may call this in either order. An empty box_ marks the first call, which
    // installs the type and the conversions; later calls return the same table.
    EnumInfo& EnumTable() {
        info_.isEnumInfoSet_ = true;
        EnumInfo& e = info_.enum_;
        if (!e.box_) {
            e.type_ = info_.Id();
            e.box_ = [](std::int64_t v) { return Any(static_cast<T>(v)); };
            e.unbox_ = [](const Any& v) -> std::int64_t {
                // Accepts the enum itself, an int or a 64-bit integer. Anything else goes to
                // ThrowBadCast, which must not return, as the lambda has no value to give after
                // it.
                if (const T* e = std::any_cast<T>(&v)) return static_cast<std::int64_t>(*e);
                if (const int* i = std::any_cast<int>(&v)) return *i;
                if (const std::int64_t* l = std::any_cast<std::int64_t>(&v)) return *l;
                detail::ThrowBadCast(v, TypeOf<T>());
            };
        }
        return e;
    }

    // Sets the kind to Collection, overriding an earlier Kind call, while a later Kind call would
    // override this one. T must be default-constructible and, to live in an Any, copyable.
    CollectionShape& BeginShape(CollectionKind kind) {
        info_.hasCollection_ = true;
        info_.kind_ = TypeKind::Collection;
        CollectionShape& s = info_.collection_;
        s.kind = kind;
        s.createEmpty = [] { return Any(T{}); };
        return s;
    }

    template <class... A, class F, std::size_t... I>
    static ObjectPtr Invoke(const F& make, TypeId self, std::span<const Any> args, std::index_sequence<I...>) {
        // Must precede the use of args[I], because span indexing is not required to check bounds:
        // one argument for a two-parameter constructor would read past the end.
        if (args.size() != sizeof...(A)) throw ArgumentException("Parameter count mismatch.", "arguments");
        std::shared_ptr<T> made = make(AnyCast<A>(args[I])...);
        // The aliasing constructor shares ownership with made while storing the address of the T
        // as void*. Even if the factory made a derived object, the recorded type is T, which
        // matches that address.
        return ObjectPtr(std::shared_ptr<void>(made, made.get()), self);
    }

    TypeInfo& info_;
};

}  // namespace engine
