#pragma once
// The read-only sequence shapes a constructor or a lookup can ask for: a read-only list (indexable),
// a read-only collection (counted) and an enumerable. All three hold their items in order; the
// registry knows them as collection shapes with their element type, and can build them item by item.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct ShapeAccess;
struct ReadOnlyListTag {};
struct ReadOnlyCollectionTag {};
struct EnumerableTag {};

template <class T, class Tag>
class ReadOnlySequence {
public:
    ReadOnlySequence() = default;
    explicit ReadOnlySequence(std::vector<T> items) : items_(std::move(items)) {}
    ReadOnlySequence(std::initializer_list<T> items) : items_(items) {}

    std::size_t Count() const { return items_.size(); }
    std::size_t size() const { return items_.size(); }
    bool IsEmpty() const { return items_.empty(); }
    const T& operator[](std::size_t index) const { return items_.at(index); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& Items() const { return items_; }
    friend bool operator==(const ReadOnlySequence&, const ReadOnlySequence&) = default;

private:
    friend struct detail::ShapeAccess;
    void push_back(T item) { items_.push_back(std::move(item)); }
    std::vector<T> items_;
};
}  // namespace detail

template <class T>
using ReadOnlyList = detail::ReadOnlySequence<T, detail::ReadOnlyListTag>;
template <class T>
using ReadOnlyCollection = detail::ReadOnlySequence<T, detail::ReadOnlyCollectionTag>;
template <class T>
using Enumerable = detail::ReadOnlySequence<T, detail::EnumerableTag>;

}  // namespace engine
