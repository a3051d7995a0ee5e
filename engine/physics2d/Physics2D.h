#pragma once
// Physics2D: the 2D physics world's settings and queries. Queries see every enabled collider on
// an active object, triggers included, as its transform is now. Results are nearest first;
// equal distances keep the order in which the colliders were created. A zero direction makes a
// cast a point (or circle) overlap: every collider containing it, at distance 0.
#include <vector>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Layers.h"

namespace engine::physics2d {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;  // zero for a point query
    float distance = 0.f;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int DefaultRaycastLayers = scene::Layers::DefaultRaycastLayers;
    static constexpr int AllLayers = scene::Layers::Everything;

    static Vector2 Gravity();
    static void SetGravity(const Vector2& gravity);

    // The project's layer-collision matrix (every pair collides until told otherwise). It filters
    // contacts between bodies and trigger begin/end; queries use their own masks.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Stops (or restores) contacts and trigger reports between two colliders.
    static void IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = Mathf::Infinity,
                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(const Vector2& origin, float radius, const Vector2& direction,
                                                   float distance = Mathf::Infinity,
                                                   int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = AllLayers);
    static Collider2D* OverlapCircle(const Vector2& point, float radius, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& point, float radius, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter = {});

    // Runs one simulation step now (tests and tools; the frame loop steps the world itself).
    static void Simulate(float step);
};

}  // namespace engine::physics2d
