/*
 * Turns the polygon collider on the object into the obstacle's rounded collider outline and its
 * meshes when it wakes. UpdateMesh rounds every path with RoundCorners, stores the result in the
 * front collider, and extrudes the same outline through OutlineWall for the walls and, when
 * enabled, the shadow. The front face is then read back from the front collider, so its paths must
 * be written first. Joined merges the pieces of all paths into one mesh per part.
 */
#include "level/Sand/LevelSandObstacle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/base/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "services/Data/Levels/SandLevelsData.h"
#include "services/DataHub/DataHub.h"

using engine::Vector2;
using engine::Vector3;
using engine::render::CombineInstance;
using engine::render::Mesh;

ENGINE_REGISTER_TYPE(LevelSandObstacle) {
    using O = LevelSandObstacle;
    r.Name("LevelSandObstacle").Base<engine::scene::Component>().Constructor<>();
    r.Field("front", &O::front).Field("walls", &O::walls).Field("shadow", &O::shadow);
    r.Field("roundCornerRadius", &O::roundCornerRadius).Field("roundCornerSegments", &O::roundCornerSegments);
    r.Field("updateMeshInEditor", &O::updateMeshInEditor).Field("snapStep", &O::snapStep);
}

namespace {

constexpr float kEpsilon = 1e-5f;

bool Finite(const Vector2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Identity matrices suffice because the pieces of one part already share a coordinate space.
std::shared_ptr<Mesh> Joined(const std::vector<std::shared_ptr<Mesh>>& pieces) {
    std::vector<CombineInstance> instances;
    for (const auto& piece : pieces) instances.push_back({piece, 0, engine::Matrix4x4::Identity()});
    auto mesh = std::make_shared<Mesh>();
    mesh->CombineMeshes(instances, true, true);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

engine::render::MeshFilter* FilterOf(engine::scene::SceneObject* object) {
    return object ? object->GetComponent<engine::render::MeshFilter>() : nullptr;
}

}  // namespace

// Fits a circle of the given radius against both edges of each corner and replaces the corner with
// the arc between the two tangent points. The previous and next points wrap around, so the path
// must not repeat its first point at the end. Nothing limits the arc to the edge length, so the
// radius has to suit the shortest edges.
std::vector<Vector2> LevelSandObstacle::RoundCorners(const std::vector<Vector2>& path, float radius, int segments) {
    std::vector<Vector2> rounded;
    const size_t n = path.size();
    for (size_t k = 0; k < n; ++k) {
        const Vector2 a = path[(k + n - 1) % n];
        const Vector2 b = path[k];
        const Vector2 c = path[(k + 1) % n];
        if (radius <= 0.f || segments <= 0 || n < 3) {
            rounded.push_back(b);
            continue;
        }
        const Vector2 ba = b - a;
        const Vector2 bc = b - c;
        // Repeated points or a straight run have no corner to round.
        if (ba.Magnitude() < kEpsilon || bc.Magnitude() < kEpsilon) {
            rounded.push_back(b);
            continue;
        }
        const Vector2 u = ba.Normalized();
        const Vector2 v = bc.Normalized();
        const float dot = std::clamp(Vector2::Dot(u, v), -1.f, 1.f);
        const float h = std::acos(dot) / 2.f;
        const Vector2 sum = u + v;
        // A straight run has opposite directions that sum to zero and so give no bisector, while a
        // path folding back on itself has a half angle near zero, which would make the divisions
        // below blow up.
        if (sum.Magnitude() < kEpsilon || h < kEpsilon || std::abs(h - std::numbers::pi_v<float> / 2.f) < kEpsilon) {
            rounded.push_back(b);
            continue;
        }
        const Vector2 w = sum.Normalized();
        // For edges (0,0) to (4,0) to (4,4) and radius 1, the half angle is 45 degrees, so t is 1
        // and the centre lies 1.414 from the corner at (3,1). The arc starts at (3,0) and ends at
        // (4,1).
        const float t = radius / std::tan(h);
        const Vector2 centre = b - w * (radius / std::sin(h));
        const Vector2 start = b - u * t;
        const Vector2 end = b - v * t;
        const float a0 = std::atan2(start.y - centre.y, start.x - centre.x);
        const float a1 = std::atan2(end.y - centre.y, end.x - centre.x);
        constexpr float tau = 2.f * std::numbers::pi_v<float>;
        const float d = std::fmod(a1 - a0, tau);
        // Takes the short way round, whichever direction the path winds: a difference of 270
        // degrees becomes 180 - 270 = -90, while 90 stays 90.
        const float sweep = std::fmod(2.f * d, tau) - d;
        std::vector<Vector2> fillet;
        for (int s = 0; s <= segments; ++s) {
            const float angle = a0 + static_cast<float>(s) * sweep / static_cast<float>(segments);
            fillet.push_back(centre + Vector2{std::cos(angle), std::sin(angle)} * radius);
        }
        if (!std::all_of(fillet.begin(), fillet.end(), Finite)) {
            rounded.push_back(b);
            continue;
        }
        rounded.insert(rounded.end(), fillet.begin(), fillet.end());
    }
    return rounded;
}

// Gives every edge its own four vertices, two on the outline and two moved by the offset, so
// neighbouring edges share none. A square yields 16 vertices and 24 indices. The last edge closes
// back to the first point.
std::shared_ptr<Mesh> LevelSandObstacle::OutlineWall(const std::vector<Vector2>& outline, const Vector3& offset) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    const size_t n = outline.size();
    for (size_t k = 0; k < n; ++k) {
        const Vector2 from = outline[k];
        const Vector2 to = outline[(k + 1) % n];
        const int s = static_cast<int>(vertices.size());
        vertices.push_back({from.x, from.y, 0.f});
        vertices.push_back({to.x, to.y, 0.f});
        vertices.push_back({from.x + offset.x, from.y + offset.y, offset.z});
        vertices.push_back({to.x + offset.x, to.y + offset.y, offset.z});
        // Both triangles wind the same way; reversing the outline's direction turns the strip to
        // face the other side.
        triangles.insert(triangles.end(), {s, s + 3, s + 2, s + 1, s + 3, s});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

void LevelSandObstacle::OnWake() {
    UpdateMesh();
}

void LevelSandObstacle::UpdateMesh() {
    auto data = Sprocklet::Data::DataHub::Instance()->SandLevelsData();
    if (!data) data = std::make_shared<Sprocklet::Data::SandLevelsData>();
    if (auto* s = shadow.Get()) s->SetActive(data->EnableShadow());

    // The authored outline is only read from this collider and the rounded one goes to the front,
    // so running the method again does not round corners twice.
    auto* own = GetComponent<engine::physics2d::PolygonCollider2D>();
    auto* frontObject = front.Get();
    auto* frontCollider = frontObject ? frontObject->GetComponent<engine::physics2d::PolygonCollider2D>() : nullptr;
    if (!own || !frontCollider) {
        engine::Log::Error("LevelSandObstacle '" + GetSceneObject().Name() +
                           "': needs a polygon collider on itself and on its front");
        return;
    }

    const float volumeAngle = static_cast<float>(data->VolumeAngle()) * engine::Mathf::Deg2Rad;
    const float shadowAngle = static_cast<float>(data->ShadowAngle()) * engine::Mathf::Deg2Rad;
    // The depth equals the length of the sideways shift: an angle of 90 degrees and an offset of
    // 0.4 give (0, 0.4, 0.4). The shadow offset below stays flat.
    const Vector3 wallOffset{std::cos(volumeAngle) * data->VolumeOffset(), std::sin(volumeAngle) * data->VolumeOffset(),
                             data->VolumeOffset()};
    const Vector3 shadowOffset{std::cos(shadowAngle) * data->ShadowOffset(),
                               std::sin(shadowAngle) * data->ShadowOffset(), 0.f};

    frontCollider->SetPathCount(own->PathCount());
    std::vector<std::shared_ptr<Mesh>> wallPieces;
    std::vector<std::shared_ptr<Mesh>> shadowPieces;
    for (size_t k = 0; k < own->PathCount(); ++k) {
        std::vector<Vector2> rounded = RoundCorners(own->GetPath(k), roundCornerRadius, roundCornerSegments);
        frontCollider->SetPath(k, rounded);
        wallPieces.push_back(OutlineWall(rounded, wallOffset));
        if (data->EnableShadow()) shadowPieces.push_back(OutlineWall(rounded, shadowOffset));
    }

    // The front face: the front collider's outline in the world, relative to the obstacle, flat.
    const Vector3 origin = GetTransform().Position();
    std::vector<std::shared_ptr<Mesh>> faces;
    for (size_t k = 0; k < frontCollider->PathCount(); ++k) {
        std::vector<Vector2> outline;
        for (const Vector2& p : frontCollider->GetPath(k)) {
            const Vector3 world = frontObject->GetTransform().TransformPoint({p.x, p.y, 0.f});
            outline.push_back({world.x - origin.x, world.y - origin.y});
        }
        faces.push_back(Mesh::FromPolygon(outline));
    }
    if (auto* filter = FilterOf(frontObject)) filter->SetMesh(Joined(faces));
    if (auto* filter = FilterOf(walls.Get())) filter->SetMesh(Joined(wallPieces));
    if (auto* filter = FilterOf(shadow.Get())) {
        if (!data->EnableShadow()) {
            filter->SetMesh(nullptr);
        } else {
            filter->SetMesh(Joined(shadowPieces));
            // Moves the shadow by the wall offset, so that its strip starts from the far edge of
            // the walls.
            shadow->GetTransform().SetLocalPosition(wallOffset);
        }
    }
}
