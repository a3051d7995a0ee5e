#pragma once
// Per-type execution order: lower runs earlier in wake/enable passes, first-frame and update
// phases (the scheduler says "first" with a large negative number). A type's order is what Set
// gave it, else what its registration declares (`r.ExecutionOrder(n)`), else 0; ties keep
// creation order. Set it at start-up, before components of the type exist.
#include <typeindex>
#include <typeinfo>

namespace engine::scene {

class ExecutionOrder {
public:
    static constexpr int First = -32000;

    // For types that declare no order in the registry, or to override it.
    template <class T>
    static void Set(int order) {
        Set(std::type_index(typeid(T)), order);
    }
    static void Set(std::type_index type, int order);
    static int Get(std::type_index type);
    template <class T>
    static int Get() {
        return Get(std::type_index(typeid(T)));
    }
    // Forgets what Set gave; declared orders stay.
    static void Clear();

    // The order a component type's registration declares; called as the type registers
    // (ComponentFactory.h), so reading it costs no registry lookup per component.
    static void Declare(std::type_index type, int order);
};

}  // namespace engine::scene
