/*
 * Combines the canvas groups found on the way up from an object, through one shared walk; with no
 * enabled group the alpha is 1 and both flags are true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui {

namespace {
// Visits the enabled groups from `object` up, stopping after one that ignores its parents.
template <class F>
void ForGroups(const scene::SceneObject& object, F&& visit) {
    for (const scene::SceneObject* o = &object; o; o = o->Parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // Skipped before its ignore flag is read, so a disabled group does not end the walk.
            if (!g->IsEnabled()) continue;
            visit(*g);
            // Tested after the visit, so the ignoring group itself still counts: alpha 0.5 under a
            // parent of 0.5 gives 0.5, not 0.25.
            if (g->IgnoreParentGroups()) return;
        }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

float CanvasGroup::GroupAlpha(const scene::SceneObject& object) {
    float alpha = 1.f;
    ForGroups(object, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
    return alpha;
}

bool CanvasGroup::IsInteractable(const scene::SceneObject& object) {
    bool result = true;
    ForGroups(object, [&](const CanvasGroup& g) { result = result && g.interactable_; });
    return result;
}

bool CanvasGroup::BlocksRaycasts(const scene::SceneObject& object) {
    bool result = true;
    ForGroups(object, [&](const CanvasGroup& g) { result = result && g.blocksRaycasts_; });
    return result;
}

}  // namespace engine::ui
