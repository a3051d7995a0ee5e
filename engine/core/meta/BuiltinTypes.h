/*
 * Gives the meta system a name and a kind for each plain type listed here, and an element or
 * key/value shape for the standard containers. Each registration is a specialisation of
 * TypeRegistration whose Register fills in the TypeBuilder it is handed; nothing here runs by
 * itself. TypeBuilder, TypeKind and CollectionKind are used without an include, so they must be
 * declared before this point. A specialisation must also be visible before the first use that
 * would instantiate TypeRegistration for its type.
 */
#pragma once
// Registrations of the built-in types (shown by their short names) and of the standard containers as
// collection shapes. Included by TypeRegistry.h; not for direct use.
#include <any>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Expands to one full specialisation per type. The short name serves as both Name and ShortName,
// and Kind is called just for kinds other than Class. The type is a single macro argument, so one
// with a top-level comma cannot be passed.
#define ENGINE_META_BUILTIN(Type, Short, KindValue)              \
    template <>                                                  \
    struct TypeRegistration<Type> {                              \
        static void Register(TypeBuilder<Type>& r) {             \
            r.Name(Short).ShortName(Short);                      \
            if (KindValue != TypeKind::Class) r.Kind(KindValue); \
        }                                                        \
    };

// Types that C++ keeps distinct need their own line even when they share a name: long and long
// long both show as "long", so a short name alone does not identify the C++ type.
ENGINE_META_BUILTIN(void, "void", TypeKind::Void)
ENGINE_META_BUILTIN(bool, "bool", TypeKind::Primitive)
ENGINE_META_BUILTIN(char, "char", TypeKind::Primitive)
ENGINE_META_BUILTIN(char16_t, "char", TypeKind::Primitive)
ENGINE_META_BUILTIN(signed char, "sbyte", TypeKind::Primitive)
ENGINE_META_BUILTIN(unsigned char, "byte", TypeKind::Primitive)
ENGINE_META_BUILTIN(short, "short", TypeKind::Primitive)
ENGINE_META_BUILTIN(unsigned short, "ushort", TypeKind::Primitive)
ENGINE_META_BUILTIN(int, "int", TypeKind::Primitive)
ENGINE_META_BUILTIN(unsigned int, "uint", TypeKind::Primitive)
ENGINE_META_BUILTIN(long, "long", TypeKind::Primitive)
ENGINE_META_BUILTIN(unsigned long, "ulong", TypeKind::Primitive)
ENGINE_META_BUILTIN(long long, "long", TypeKind::Primitive)
ENGINE_META_BUILTIN(unsigned long long, "ulong", TypeKind::Primitive)
ENGINE_META_BUILTIN(float, "float", TypeKind::Primitive)
ENGINE_META_BUILTIN(double, "double", TypeKind::Primitive)
ENGINE_META_BUILTIN(std::string, "string", TypeKind::String)
ENGINE_META_BUILTIN(std::any, "object", TypeKind::Object)

#undef ENGINE_META_BUILTIN

template <class E, class A>
struct TypeRegistration<std::vector<E, A>> {
    static void Register(TypeBuilder<std::vector<E, A>>& r) {
        // The allocator is matched but not reported, so vectors that differ just in allocator get
        // the same name and arguments. The template keyword is required because the type of r
        // depends on E.
        r.Name("List").template GenericArguments<E>().template SequenceShape<E>(CollectionKind::List);
    }
};
template <class E, class C, class A>
struct TypeRegistration<std::set<E, C, A>> {
    static void Register(TypeBuilder<std::set<E, C, A>>& r) {
        r.Name("Set").template GenericArguments<E>().template SequenceShape<E>(CollectionKind::Set);
    }
};
template <class E, class H, class Q, class A>
struct TypeRegistration<std::unordered_set<E, H, Q, A>> {
    static void Register(TypeBuilder<std::unordered_set<E, H, Q, A>>& r) {
        // Same name and kind as std::set, so the registered shape does not tell whether the
        // elements are sorted.
        r.Name("Set").template GenericArguments<E>().template SequenceShape<E>(CollectionKind::Set);
    }
};
template <class K, class V, class C, class A>
struct TypeRegistration<std::map<K, V, C, A>> {
    static void Register(TypeBuilder<std::map<K, V, C, A>>& r) {
        // Both key and value are passed, in that order, to the arguments and to the shape;
        // comparator, hash and allocator stay out.
        r.Name("Map").template GenericArguments<K, V>().template MapShape<K, V>();
    }
};
template <class K, class V, class H, class Q, class A>
struct TypeRegistration<std::unordered_map<K, V, H, Q, A>> {
    static void Register(TypeBuilder<std::unordered_map<K, V, H, Q, A>>& r) {
        r.Name("Map").template GenericArguments<K, V>().template MapShape<K, V>();
    }
};

namespace detail {
// Left undefined on purpose: a tag without a specialisation below fails to compile instead of
// registering without a name or kind.
template <class Tag>
struct ReadOnlyShapeOf;
template <>
struct ReadOnlyShapeOf<ReadOnlyListTag> {
    static constexpr CollectionKind kind = CollectionKind::ReadOnlyList;
    static constexpr const char* name = "ReadOnlyList";
};
template <>
struct ReadOnlyShapeOf<ReadOnlyCollectionTag> {
    static constexpr CollectionKind kind = CollectionKind::ReadOnlyCollection;
    static constexpr const char* name = "ReadOnlyCollection";
};
template <>
struct ReadOnlyShapeOf<EnumerableTag> {
    static constexpr CollectionKind kind = CollectionKind::Enumerable;
    static constexpr const char* name = "Enumerable";
};
}  // namespace detail

// One registration serves all three read-only forms; the tag picks name and kind, so EnumerableTag
// over int gives "Enumerable" with the argument int.
template <class E, class Tag>
struct TypeRegistration<detail::ReadOnlySequence<E, Tag>> {
    static void Register(TypeBuilder<detail::ReadOnlySequence<E, Tag>>& r) {
        r.Name(detail::ReadOnlyShapeOf<Tag>::name)
            .template GenericArguments<E>()
            .template SequenceShape<E>(detail::ReadOnlyShapeOf<Tag>::kind);
    }
};

}  // namespace engine
