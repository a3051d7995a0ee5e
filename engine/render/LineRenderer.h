#pragma once
// Lines through points: LineRenderer draws the points it is given (in world space, or in its
// own space), TrailRenderer the path its object moved along recently.
#include <span>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine::render {

// Width and colour along a line, shared by lines and trails.
struct LineStyle {
    float startWidth = 1.f;
    float endWidth = 1.f;
    float widthMultiplier = 1.f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // Width at t in [0, 1] along the line: the start and end widths blended, times the multiplier.
    float WidthAt(float t) const;
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }
};
ENGINE_DECLARE_TYPE(LineStyle);

class LineRenderer : public scene::Cloneable<LineRenderer, Renderer> {
    ENGINE_TYPE_FRIEND(LineRenderer);

public:
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    // Out-of-range indices are an ArgumentOutOfRangeException.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Replaces every point (the count becomes the span's length).
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& GetPositions() const { return positions_; }

    // True: the points are world positions; false: points in this object's space.
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    LineStyle& Style() { return style_; }
    const LineStyle& Style() const { return style_; }
    float StartWidth() const { return style_.startWidth; }
    void SetStartWidth(float w) { style_.startWidth = w; }
    float EndWidth() const { return style_.endWidth; }
    void SetEndWidth(float w) { style_.endWidth = w; }
    void SetWidthMultiplier(float m) { style_.widthMultiplier = m; }
    void SetStartColor(const Color& c) { style_.startColor = c; }
    void SetEndColor(const Color& c) { style_.endColor = c; }
    const Color& StartColor() const { return style_.startColor; }
    const Color& EndColor() const { return style_.endColor; }

    // The points in world space.
    std::vector<Vector3> WorldPositions() const;
    engine::Bounds LocalBounds() const override;
    engine::Bounds Bounds() const override;

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    LineStyle style_;
};
ENGINE_DECLARE_TYPE(LineRenderer);

// Records the world positions its object passes, one point per `MinVertexDistance` moved, and
// forgets points older than `Time` seconds (scaled). Recording happens after the late updates.
class TrailRenderer : public scene::Cloneable<TrailRenderer, Renderer> {
    ENGINE_TYPE_FRIEND(TrailRenderer);

public:
    struct Point {
        Vector3 position;
        double time = 0.0;
    };

    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    // While false no new points are added; existing ones still age away.
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    // Removes every point.
    void Clear() { points_.clear(); }
    const std::vector<Point>& Points() const { return points_; }
    int PositionCount() const { return static_cast<int>(points_.size()); }

    LineStyle& Style() { return style_; }
    const LineStyle& Style() const { return style_; }

    engine::Bounds Bounds() const override;
    void OnLateUpdate() override;

private:
    std::vector<Point> points_;
    float time_ = 5.f;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    LineStyle style_;
};
ENGINE_DECLARE_TYPE(TrailRenderer);

}  // namespace engine::render
