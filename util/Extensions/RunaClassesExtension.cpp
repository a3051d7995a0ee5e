/*
 * Resets transforms locally or in world space, stretches UI rectangles and destroys objects that
 * may be null. GlobalReset relies on SetGlobalScale, which derives a local scale from what the
 * parents contribute.
 */
#include "util/Extensions/RunaClassesExtension.h"

#include <limits>

#include "engine/core/math/Mathf.h"
#include "engine/ui/RectTransform.h"

void RunaClassesExtension::LocalReset(Transform& t, float z) {
    t.SetLocalPosition({0.f, 0.f, z});
    t.SetLocalRotation(engine::Quaternion::Identity());
    t.SetLocalScale(engine::Vector3::One());
}

void RunaClassesExtension::GlobalReset(Transform& t, float z) {
    t.SetPosition({0.f, 0.f, z});
    t.SetRotation(engine::Quaternion::Identity());
    SetGlobalScale(t, engine::Vector3::One());
}

void RunaClassesExtension::SetGlobalScale(Transform& t, const engine::Vector3& scale) {
    // With the local scale at one, LossyScale shows the parents' share alone; the old scale would
    // otherwise be counted in. Under a parent scaled by 2, a wanted 3 becomes a local 1.5.
    t.SetLocalScale(engine::Vector3::One());
    engine::Vector3 world = t.LossyScale();
    // The smallest normal float, not the denormal one: its inverse must stay finite, or the
    // world matrices below turn to NaN.
    for (int i = 0; i < 3; ++i)
        if (engine::Mathf::Approximately(world[i], 0.f)) world[i] = std::numeric_limits<float>::min();
    t.SetLocalScale({scale.x / world.x, scale.y / world.y, scale.z / world.z});
}

void RunaClassesExtension::SafeDestroy(engine::scene::Object* object) {
    if (object) engine::scene::Destroy(object);
}

void RunaClassesExtension::FillParent(Transform& t) {
    // A transform that is not a RectTransform fails the cast and is left untouched.
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&t);
    if (!rect) return;
    rect->SetAnchorMin({0.f, 0.f});
    rect->SetAnchorMax({1.f, 1.f});
    rect->SetOffsetMin({0.f, 0.f});
    rect->SetOffsetMax({0.f, 0.f});
    rect->SetLocalScale(engine::Vector3::One());
}
