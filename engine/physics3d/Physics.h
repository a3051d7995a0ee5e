#pragma once
// Physics: the 3D world's settings and queries. Queries see every enabled collider on an active
// object as its transform is now; triggers are included unless asked otherwise. A ray that starts
// inside a collider does not hit it. Results are nearest first, equal distances in the order the
// colliders were created; overlap results are in creation order.
#include <span>
#include <vector>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics3d/Collider.h"
#include "engine/scene/Layers.h"

namespace engine::physics3d {

enum class QueryTriggerInteraction { Collide, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.f;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics {
public:
    // "No layer": every layer that rays hit by default (all but "Ignore Raycast").
    static constexpr int DefaultRaycastLayers = scene::Layers::DefaultRaycastLayers;
    static constexpr int AllLayers = scene::Layers::Everything;
    using Triggers = QueryTriggerInteraction;

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    // Layer-collision matrix for bodies and trigger begin/end; queries use their own masks.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                              Triggers triggers = Triggers::Collide);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              Triggers triggers = Triggers::Collide);
    // The nearest hit, or false.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers, Triggers triggers = Triggers::Collide);
    // Hits into a caller's buffer, nearest first; hits beyond its size are dropped. Returns the count.
    static int Raycast(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                       int layerMask = DefaultRaycastLayers, Triggers triggers = Triggers::Collide);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                Triggers triggers = Triggers::Collide);
    // Overlaps into a caller's buffer (10 entries in the game); extras dropped. Returns the count.
    static int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                             int layerMask = AllLayers, Triggers triggers = Triggers::Collide);
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                                                 Triggers triggers = Triggers::Collide);

    // Runs one simulation step now (tests and tools; the frame loop steps the world itself).
    static void Simulate(float step);
};

}  // namespace engine::physics3d
