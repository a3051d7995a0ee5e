// The 3D colliders and bodies as content names them, with their authored fields in declaration
// order. Components are filled on templates, which never join the physics world, so the fields are
// written directly; the setters' clamps are applied after load.
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"

namespace engine::physics3d {

ENGINE_REGISTER_TYPE(Collider) {
    r.Name("engine.physics3d.Collider").Base<scene::Component>();
    r.Field("isTrigger", &Collider::isTrigger_);
}

ENGINE_REGISTER_TYPE(BoxCollider) {
    r.Name("engine.physics3d.BoxCollider").Base<Collider>();
    r.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

ENGINE_REGISTER_TYPE(SphereCollider) {
    r.Name("engine.physics3d.SphereCollider").Base<Collider>();
    r.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
    r.Method("OnAfterLoad", &SphereCollider::OnAfterLoad);
}

ENGINE_REGISTER_TYPE(Rigidbody) {
    r.Name("engine.physics3d.Rigidbody").Base<scene::Component>();
    r.Field("isKinematic", &Rigidbody::isKinematic_).Field("useGravity", &Rigidbody::useGravity_);
    r.Field("constraints", &Rigidbody::constraints_).Field("mass", &Rigidbody::mass_);
    r.Field("drag", &Rigidbody::drag_).Field("angularDrag", &Rigidbody::angularDrag_);
    r.Field("velocity", &Rigidbody::velocity_).Field("angularVelocity", &Rigidbody::angularVelocity_);
    r.Method("OnAfterLoad", &Rigidbody::OnAfterLoad);
}

void Rigidbody::OnAfterLoad() {
    SetMass(mass_);
    SetDrag(drag_);
    SetAngularDrag(angularDrag_);
}

}  // namespace engine::physics3d
