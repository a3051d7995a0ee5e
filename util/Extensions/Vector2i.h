#pragma once
// A pair of ints with grid distance and a text form ("x  y") that reads back.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math/Vector3.h"

struct Vector2i {
    int x = 0;
    int y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int x, int y) : x(x), y(y) {}
    // Two numbers separated by spaces; (0, 0) unless there are exactly two, 0 for one that does not parse.
    explicit Vector2i(std::string_view text);

    engine::Vector3 ConvertToV3() const { return {static_cast<float>(x), static_cast<float>(y), 0.f}; }
    // |ax - bx| + |ay - by|.
    static int Distance(const Vector2i& a, const Vector2i& b);

    static constexpr Vector2i zero() { return {0, 0}; }
    static constexpr Vector2i one() { return {1, 1}; }
    static constexpr Vector2i left() { return {-1, 0}; }
    static constexpr Vector2i right() { return {1, 0}; }
    static constexpr Vector2i up() { return {0, 1}; }
    static constexpr Vector2i down() { return {0, -1}; }

    constexpr bool operator==(const Vector2i&) const = default;
    constexpr Vector2i operator+(const Vector2i& o) const { return {x + o.x, y + o.y}; }
    int GetHashCode() const { return x ^ y; }
    // x, two spaces, y.
    std::string ToString() const;
};

template <>
struct std::hash<Vector2i> {
    size_t operator()(const Vector2i& v) const noexcept { return static_cast<size_t>(v.GetHashCode()); }
};
