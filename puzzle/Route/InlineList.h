#pragma once
// A list of plain values that keeps its first N in place and only goes to the heap beyond them. A pipe
// of the route snapshot has a handful of joints and neighbours: held inline, a pipe's lists sit in its
// node, so the walk reads one node instead of the node and three scattered buffers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Sprocklet::Pipes {

template <class T, std::size_t N>
class InlineList {
    // Plain values: nothing to destroy, so a cleared or shrunk list just forgets them.
    static_assert(std::is_trivially_destructible_v<T> && std::is_nothrow_copy_assignable_v<T>);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineList() = default;
    InlineList(const InlineList& other) { Assign(other); }
    InlineList& operator=(const InlineList& other) {
        if (this != &other) {
            count_ = 0;
            Assign(other);
        }
        return *this;
    }
    InlineList(InlineList&& other) noexcept { Take(other); }
    InlineList& operator=(InlineList&& other) noexcept {
        if (this != &other) {
            heap_.reset();
            Take(other);
        }
        return *this;
    }
    ~InlineList() = default;

    T* data() { return heap_ ? heap_.get() : inline_; }
    const T* data() const { return heap_ ? heap_.get() : inline_; }
    iterator begin() { return data(); }
    iterator end() { return data() + count_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }

    // Keeps the room it has (a refilled list allocates nothing).
    void clear() { count_ = 0; }

    void push_back(const T& value) {
        const T copy = value;  // `value` may be one of ours, gone once the list grows
        if (count_ == Capacity()) Grow();
        data()[count_++] = copy;
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        push_back(T(std::forward<Args>(args)...));
        return data()[count_ - 1];
    }

    // Drops the values `drop` accepts, keeping the order of the rest.
    template <class Pred>
    void EraseIf(Pred drop) {
        T* first = begin();
        count_ = static_cast<std::uint32_t>(std::remove_if(first, end(), drop) - first);
    }

private:
    std::size_t Capacity() const { return heap_ ? heapCapacity_ : N; }

    void Grow() {
        const std::size_t room = Capacity() * 2;
        if (room > UINT32_MAX) throw std::length_error("InlineList: too many values");
        auto bigger = std::make_unique<T[]>(room);
        std::copy(begin(), end(), bigger.get());
        heap_ = std::move(bigger);
        heapCapacity_ = static_cast<std::uint32_t>(room);
    }
    void Assign(const InlineList& other) {
        for (const T& v : other) push_back(v);
    }
    void Take(InlineList& other) {
        heap_ = std::move(other.heap_);
        heapCapacity_ = other.heapCapacity_;
        count_ = other.count_;
        if (!heap_) std::copy(other.inline_, other.inline_ + count_, inline_);
        other.count_ = 0;
    }

    T inline_[N];
    std::uint32_t count_ = 0;
    std::uint32_t heapCapacity_ = 0;
    std::unique_ptr<T[]> heap_;
};

}  // namespace Sprocklet::Pipes
