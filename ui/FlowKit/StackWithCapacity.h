#pragma once
// A bounded stack over a list (oldest first): pushing onto a full stack forgets the oldest entry, so it
// never holds more than its depth.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/base/Exceptions.h"

namespace Modules::UiKit::FlowKit {

template <class T>
class StackWithCapacity {
public:
    static constexpr int DefaultDepth = 50;

    StackWithCapacity() : StackWithCapacity(DefaultDepth) {}
    explicit StackWithCapacity(int depth) : stackDepth(depth) {}

    int Count() const { return static_cast<int>(stack.size()); }
    int Depth() const { return stackDepth; }

    void Push(T item) {
        if (Count() >= stackDepth) Drop();
        stack.push_back(std::move(item));
    }
    // Throws ArgumentOutOfRangeException when empty.
    T Pop() {
        if (stack.empty()) throw engine::ArgumentOutOfRangeException("index");
        T item = std::move(stack.back());
        stack.pop_back();
        return item;
    }
    // Forgets the oldest entry, when there is one.
    void Drop() {
        if (!stack.empty()) stack.erase(stack.begin());
    }
    // Oldest first.
    const std::vector<T>& Items() const { return stack; }

private:
    std::vector<T> stack;
    int stackDepth;
};

}  // namespace Modules::UiKit::FlowKit
