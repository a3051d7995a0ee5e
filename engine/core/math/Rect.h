#pragma once
// An axis-aligned 2D rectangle from a corner (x, y) and a size, y up. Contains() includes the
// minimum edges and excludes the maximum ones, so rectangles that share an edge never both claim a point.
#include <iosfwd>
#include <string>

#include "engine/core/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {}; }
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The smaller and larger corners (also for a negative width or height).
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr float XMin() const { return width < 0.f ? x + width : x; }
    constexpr float YMin() const { return height < 0.f ? y + height : y; }
    constexpr float XMax() const { return width < 0.f ? x : x + width; }
    constexpr float YMax() const { return height < 0.f ? y : y + height; }
    void SetCenter(const Vector2& center) {
        x = center.x - width * 0.5f;
        y = center.y - height * 0.5f;
    }

    bool Contains(const Vector2& point) const;
    // True when the two share some area (touching edges do not overlap).
    bool Overlaps(const Rect& other) const;
    // Point to (0..1, 0..1) inside this rectangle, clamped; and back.
    Vector2 PointToNormalized(const Vector2& point) const;
    constexpr Vector2 NormalizedToPoint(const Vector2& normalized) const {
        return {x + width * normalized.x, y + height * normalized.y};
    }

    constexpr bool operator==(const Rect&) const = default;
    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& os, const Rect& rect);

}  // namespace engine
