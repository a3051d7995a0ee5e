#pragma once
// A callable with identity: two delegates are equal (and hash alike) when they bind the same member
// function to the same object, name the same free function, or are copies of one wrapped function
// object. Subscriber lists, schedulers and aggregators match callbacks by this identity.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/base/Exceptions.h"

namespace engine {

template <class Signature>
class Delegate;

namespace detail {
// Large enough for any member-function pointer of the Itanium ABI (pointer + adjustment).
using FunctionBytes = std::array<unsigned char, 2 * sizeof(void*)>;

enum class DelegateKind : std::uint8_t { Null, Free, Member, Functor, Keyed };

template <class T>
struct IsDelegate : std::false_type {};
template <class S>
struct IsDelegate<Delegate<S>> : std::true_type {};
}  // namespace detail

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Kind = detail::DelegateKind;

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A free (or static member) function; identity is the function's address.
    Delegate(R (*fn)(Args...)) {
        if (!fn) return;
        kind_ = Kind::Free;
        StoreBytes(fn);
        thunk_ = &CallFree;
    }

    // A member function bound to an object; identity is (object, member function).
    // The object is stored as the class that declares the method, so an inherited method bound
    // through a derived pointer has the same identity as when bound through the base.
    template <class T, class C, std::enable_if_t<std::is_base_of_v<C, T> && !std::is_const_v<T>, int> = 0>
    Delegate(T* object, R (C::*method)(Args...)) {
        BindMember<C>(static_cast<C*>(object), method);
    }
    template <class T, class C, std::enable_if_t<std::is_base_of_v<C, std::remove_const_t<T>>, int> = 0>
    Delegate(T* object, R (C::*method)(Args...) const) {
        BindMember<const C>(static_cast<const C*>(object), method);
    }

    // Wraps a function object once; copies of the result share its identity, a second wrap does not.
    template <class F, class D = std::decay_t<F>,
              std::enable_if_t<!detail::IsDelegate<D>::value && !std::is_pointer_v<D> &&
                                   !std::is_same_v<D, std::nullptr_t> && std::is_invocable_r_v<R, D&, Args...>,
                               int> = 0>
    Delegate(F&& fn) {
        kind_ = Kind::Functor;
        auto holder = std::make_shared<D>(std::forward<F>(fn));
        target_ = holder.get();
        state_ = std::move(holder);
        thunk_ = &CallFunctor<D>;
    }

    // A function object with an explicit identity (target, key): equal to any other delegate made
    // with the same pair, e.g. a handler re-created each time for the same object and purpose.
    template <class F>
    static Delegate Keyed(const void* target, std::uintptr_t key, F&& fn) {
        static_assert(!detail::IsDelegate<std::decay_t<F>>::value, "Keyed takes a function object");
        Delegate d(std::forward<F>(fn));
        d.kind_ = Kind::Keyed;
        d.target_ = const_cast<void*>(target);
        std::memcpy(d.bytes_.data(), &key, sizeof key);
        return d;
    }

    explicit operator bool() const { return kind_ != Kind::Null; }
    bool IsNull() const { return kind_ == Kind::Null; }
    Kind GetKind() const { return kind_; }
    // The bound object of a member or keyed delegate, the shared function object of a wrapped one,
    // nullptr for a free function.
    const void* Target() const { return target_; }

    R operator()(Args... args) const {
        if (kind_ == Kind::Null) throw InvalidOperationException("Delegate is null.");
        return thunk_(*this, std::forward<Args>(args)...);
    }
    R Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.kind_ == b.kind_ && a.target_ == b.target_ && a.bytes_ == b.bytes_;
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) { return a.IsNull(); }

    std::size_t Hash() const {
        std::size_t h = std::hash<const void*>()(target_);
        std::size_t fn = 0;
        for (unsigned char c : bytes_) fn = fn * 131 + c;
        h ^= fn + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h ^ static_cast<std::size_t>(kind_);
    }
    // The 32-bit hash other hashes of the game combine with.
    std::int32_t GetHashCode() const {
        const std::uint64_t h = Hash();
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(h ^ (h >> 32)));
    }

private:
    using Thunk = R (*)(const Delegate&, Args&&...);

    template <class P>
    void StoreBytes(const P& p) {
        static_assert(sizeof(P) <= sizeof(detail::FunctionBytes), "function pointer too large");
        std::memcpy(bytes_.data(), &p, sizeof(P));
    }
    template <class P>
    P LoadBytes() const {
        P p;
        std::memcpy(&p, bytes_.data(), sizeof(P));
        return p;
    }

    template <class Obj, class M>
    void BindMember(Obj* object, M method) {
        if (!object) throw ArgumentNullException("target");
        if (!method) throw ArgumentNullException("method");
        kind_ = Kind::Member;
        target_ = const_cast<void*>(static_cast<const void*>(object));
        StoreBytes(method);
        thunk_ = &CallMember<Obj, M>;
    }

    static R CallFree(const Delegate& d, Args&&... args) {
        return d.template LoadBytes<R (*)(Args...)>()(std::forward<Args>(args)...);
    }
    template <class Obj, class M>
    static R CallMember(const Delegate& d, Args&&... args) {
        Obj* object = static_cast<Obj*>(d.target_);
        return (object->*(d.template LoadBytes<M>()))(std::forward<Args>(args)...);
    }
    template <class D>
    static R CallFunctor(const Delegate& d, Args&&... args) {
        if constexpr (std::is_void_v<R>)
            std::invoke(*static_cast<D*>(d.state_.get()), std::forward<Args>(args)...);
        else
            return std::invoke(*static_cast<D*>(d.state_.get()), std::forward<Args>(args)...);
    }

    Kind kind_ = Kind::Null;
    void* target_ = nullptr;
    detail::FunctionBytes bytes_{};
    Thunk thunk_ = nullptr;
    std::shared_ptr<void> state_;
};

}  // namespace engine

template <class S>
struct std::hash<engine::Delegate<S>> {
    std::size_t operator()(const engine::Delegate<S>& d) const { return d.Hash(); }
};
