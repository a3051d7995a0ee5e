/*
 * Gathers the halo transforms below the controller once at wake, sorted by local x, and gives each
 * its own endless scale sequence on enable. A halo's place in the sorted list sets its phase in
 * the wave. Disabling kills the sequences, and the next enable builds them again.
 */
#include "builder/Props/LightBulbsController.h"

#include <algorithm>

#include "engine/core/text/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace Modules::UiKit::Builder {

namespace tw = engine::tween;
using engine::scene::Transform;

namespace {

bool IsHalo(const std::string& name) {
    return engine::EndsWith(name, "_halo", engine::StringComparison::OrdinalIgnoreCase);
}

void CollectHalos(Transform& t, std::vector<Transform*>& out) {
    // The starting transform is tested too. An inactive child is skipped with its whole subtree,
    // so halos switched off at wake never join the wave.
    if (IsHalo(t.GetSceneObject().Name())) out.push_back(&t);
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        Transform& child = t.Child(i);
        if (child.GetSceneObject().ActiveSelf()) CollectHalos(child, out);
    }
}

}  // namespace

void LightBulbsController::OnWake() {
    std::vector<Transform*> found;
    CollectHalos(GetTransform(), found);
    const Transform& self = GetTransform();
    // Comparing in local space keeps the order independent of how the controller is placed or
    // turned in the world; halos at equal x keep the order they were found in.
    std::stable_sort(found.begin(), found.end(), [&self](const Transform* a, const Transform* b) {
        return self.InverseTransformPoint(a->Position()).x < self.InverseTransformPoint(b->Position()).x;
    });
    bulbHalos.assign(found.begin(), found.end());
}

void LightBulbsController::OnEnable() {
    for (size_t i = 0; i < bulbHalos.size(); ++i) {
        Transform* halo = bulbHalos[i].Get();
        // A lost halo still uses up its index, so the others keep their phase.
        if (!halo) continue;
        // Disabling can stop a halo in mid-pulse; without this reset the new sequence would start
        // from that leftover scale.
        halo->SetLocalScale(engine::Vector3::One());
        // The start offset is i * 0.25 * 2 * 0.8 = i * 0.4 s: halo 1 starts at 0.4, halo 2 at 0.8,
        // its peak, and halo 4 at 1.6, a full pulse, level with halo 0.
        tw::NewSequence(GetOwner())
            .SetId(this)
            .Append(tw::Scale(*halo, PulseScale, HalfPulse).SetEase(tw::Ease::OutQuad))
            .Append(tw::Scale(*halo, 1.f, HalfPulse).SetEase(tw::Ease::InQuad))
            .SetLoops(-1)
            .Goto(static_cast<float>(i) * 0.25f * 2.f * HalfPulse, true);
    }
}

void LightBulbsController::OnDisable() {
    tw::Kill(this);
}

ENGINE_REGISTER_TYPE(LightBulbsController) {
    r.Name("Modules.UiKit.Builder.LightBulbsController").Base<engine::scene::Component>();
}

}  // namespace Modules::UiKit::Builder
