#pragma once
// A fixed rock in the sand, built once from its authored polygon outline: rounded corners, a front
// face with the same outline as its collider, a side wall of the sand data's depth and angle, and an
// optional drop shadow. Digging is shielded where it lies.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class LevelSandObstacle : public engine::content::SerializedComponent<LevelSandObstacle> {
public:
    engine::scene::Ref<engine::scene::SceneObject> front;
    engine::scene::Ref<engine::scene::SceneObject> walls;
    engine::scene::Ref<engine::scene::SceneObject> shadow;
    float roundCornerRadius = 0.f;
    int roundCornerSegments = 0;
    bool updateMeshInEditor = false;
    float snapStep = 0.5f;

    // Builds the front, walls and shadow from the object's own polygon collider.
    void UpdateMesh();

    // Every point of a closed path replaced by a fillet of `segments` + 1 points (the point itself when
    // the radius or the segments are not positive, or the corner is degenerate).
    static std::vector<engine::Vector2> RoundCorners(const std::vector<engine::Vector2>& path, float radius,
                                                     int segments);
    // The side strip of a closed outline, pushed back by `offset`.
    static std::shared_ptr<engine::render::Mesh> OutlineWall(const std::vector<engine::Vector2>& outline,
                                                             const engine::Vector3& offset);

protected:
    void OnWake() override;
};
ENGINE_DECLARE_TYPE(LevelSandObstacle);
