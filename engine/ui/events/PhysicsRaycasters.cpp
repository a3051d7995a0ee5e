/*
 * Turns the pointer position into collider hits through the 3D or the 2D physics query. Both
 * Raycast methods need the camera from EventCamera and add nothing without one. They send a ray
 * through the pointer, gather hits in a local list and let SortAndAppend add them nearest first,
 * leaving the hits of other raycasters in place.
 */
#include "engine/ui/events/PhysicsRaycasters.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(PhysicsRaycaster) {
    r.Name("engine.ui.PhysicsRaycaster").Base<scene::Component>();
    r.Field("eventMask", &PhysicsRaycaster::eventMask_);
}

ENGINE_REGISTER_TYPE(Physics2DRaycaster) {
    r.Name("engine.ui.Physics2DRaycaster").Base<PhysicsRaycaster>();
}

namespace {
void SortAndAppend(std::vector<RaycastResult>& hits, std::vector<RaycastResult>& out) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
    for (auto& h : hits) out.push_back(std::move(h));
}
}  // namespace

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
    render::Camera* camera = EventCamera();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData.position.x, eventData.position.y, 0.f));
    std::vector<RaycastResult> hits;
    // The ray reaches as far as the camera's far clip plane, and eventMask_ limits which colliders
    // are asked.
    for (const physics3d::RaycastHit& h : physics3d::Physics::RaycastAll(ray, camera->FarClipPlane(), eventMask_)) {
        RaycastResult r;
        r.gameObject = Ref<scene::SceneObject>(&h.collider->GetSceneObject());
        r.distance = h.distance;
        r.worldPosition = h.point;
        r.screenPosition = eventData.position;
        hits.push_back(std::move(r));
    }
    SortAndAppend(hits, resultAppendList);
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
    render::Camera* camera = EventCamera();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(eventData.position.x, eventData.position.y, 0.f));
    // A ray almost parallel to the plane z = 0 has no usable crossing, and the division below
    // would blow up.
    if (std::abs(ray.direction.z) < 1e-6f) return;
    // Distance along the ray to z = 0. An origin at z = -10 with direction z = 1 gives 10; an
    // origin at z = 5 gives -5, a plane behind the camera, which is rejected.
    const float t = -ray.origin.z / ray.direction.z;
    if (t < 0.f) return;
    const Vector3 p = ray.origin + ray.direction * t;
    std::vector<RaycastResult> hits;
    for (physics2d::Collider2D* c : physics2d::Physics2D::OverlapPointAll({p.x, p.y}, eventMask_)) {
        RaycastResult r;
        r.gameObject = Ref<scene::SceneObject>(&c->GetSceneObject());
        // Every hit shares this distance, so the stable sort keeps the order of the query.
        r.distance = t;
        r.worldPosition = p;
        r.screenPosition = eventData.position;
        hits.push_back(std::move(r));
    }
    SortAndAppend(hits, resultAppendList);
}

}  // namespace engine::ui
