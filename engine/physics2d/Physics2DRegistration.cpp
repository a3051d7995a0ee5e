// The 2D colliders, bodies and surfaces as content names them, with their authored fields in
// declaration order. Components are filled on templates, which never join the physics world, so the
// fields are written directly; the setters' clamps are applied after load.
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine::physics2d {

// Content refers to a type by this string and to a field by its quoted name, so changing either
// breaks the assets that use it, while renaming the C++ member does not.
ENGINE_REGISTER_TYPE(PhysicsMaterial2D) {
    r.Name("engine.physics2d.PhysicsMaterial2D");
    r.Field("friction", &PhysicsMaterial2D::friction).Field("bounciness", &PhysicsMaterial2D::bounciness);
}

// The concrete colliders below list this type as their base and register just their own geometry;
// the trigger flag, offset and material are named here once.
ENGINE_REGISTER_TYPE(Collider2D) {
    r.Name("engine.physics2d.Collider2D").Base<scene::Component>();
    r.Field("isTrigger", &Collider2D::isTrigger_).Field("offset", &Collider2D::offset_);
    r.Field("sharedMaterial", &Collider2D::material_);
}

ENGINE_REGISTER_TYPE(BoxCollider2D) {
    r.Name("engine.physics2d.BoxCollider2D").Base<Collider2D>();
    r.Field("size", &BoxCollider2D::size_);
}

ENGINE_REGISTER_TYPE(CircleCollider2D) {
    r.Name("engine.physics2d.CircleCollider2D").Base<Collider2D>();
    r.Field("radius", &CircleCollider2D::radius_);
    r.Method("OnAfterLoad", &CircleCollider2D::OnAfterLoad);
}

ENGINE_REGISTER_TYPE(EdgeCollider2D) {
    r.Name("engine.physics2d.EdgeCollider2D").Base<Collider2D>();
    r.Field("points", &EdgeCollider2D::points_);
}

ENGINE_REGISTER_TYPE(PolygonCollider2D) {
    r.Name("engine.physics2d.PolygonCollider2D").Base<Collider2D>();
    r.Field("paths", &PolygonCollider2D::paths_);
}

// Binds each enumerator to its text, so reordering the enum leaves the names valid.
ENGINE_REGISTER_TYPE(RigidbodyType2D) {
    r.Name("engine.physics2d.RigidbodyType2D")
        .Value("Dynamic", RigidbodyType2D::Dynamic)
        .Value("Kinematic", RigidbodyType2D::Kinematic)
        .Value("Static", RigidbodyType2D::Static);
}

// sleeping_, entry_ and worldSerial_ are left out because they are runtime state, not authored
// data.
ENGINE_REGISTER_TYPE(Rigidbody2D) {
    r.Name("engine.physics2d.Rigidbody2D").Base<scene::Component>();
    r.Field("bodyType", &Rigidbody2D::bodyType_).Field("velocity", &Rigidbody2D::velocity_);
    r.Field("angularVelocity", &Rigidbody2D::angularVelocity_).Field("linearDrag", &Rigidbody2D::linearDrag_);
    r.Field("angularDrag", &Rigidbody2D::angularDrag_).Field("gravityScale", &Rigidbody2D::gravityScale_);
    r.Field("mass", &Rigidbody2D::mass_).Field("freezeRotation", &Rigidbody2D::freezeRotation_);
    r.Method("OnAfterLoad", &Rigidbody2D::OnAfterLoad);
}

// Each field goes through its own setter, which clamps it and stores it again: a drag of -1
// becomes 0, a mass of 0 becomes 0.0001. While entry_ is null the setters touch no live body. Body
// type, velocities, gravity scale and freezeRotation are skipped because their setters store the
// value unchanged.
void Rigidbody2D::OnAfterLoad() {
    SetLinearDrag(linearDrag_);
    SetAngularDrag(angularDrag_);
    SetMass(mass_);
}

}  // namespace engine::physics2d
