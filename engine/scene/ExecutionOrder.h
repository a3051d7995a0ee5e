#pragma once
// Per-type execution order: lower runs earlier in wake/enable passes, first-frame and update
// phases (the scheduler says "first" with a large negative number). Unlisted types are 0; ties
// keep creation order. Set it at start-up, before components of the type exist.
#include <typeindex>
#include <typeinfo>

namespace engine::scene {

class ExecutionOrder {
public:
    static constexpr int First = -32000;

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
    static void Clear();
};

}  // namespace engine::scene
