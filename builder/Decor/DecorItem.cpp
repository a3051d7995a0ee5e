/*
 * Shows and hides a decor item by switching its root on or off and scaling it along y. Each
 * animation is a sequence owned by the item and tagged with it as id. The callbacks inside use the
 * item's members, so the sequences must end with the item, which OnDestroy sees to.
 */
#include "builder/Decor/DecorItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace Modules::UiKit::Builder {

namespace tw = engine::tween;

void DecorItem::SetObjectActive(const engine::Ref<engine::scene::Transform>& transform, bool active) {
    if (transform) transform->GetSceneObject().SetActive(active);
}

void DecorItem::Play(const std::vector<engine::Ref<engine::render::ParticleSystem>>& systems) {
    for (const auto& system : systems)
        if (system) system->Play();
}

void DecorItem::SetActive(bool value) {
    SetObjectActive(root, value);
}

void DecorItem::OpenPreview() {
    // An item already on screen is left alone; going on would flatten it in full view.
    if (!root || root->GetSceneObject().ActiveSelf()) return;
    engine::Vector3 scale = root->LocalScale();
    scale.y = 0.f;
    root->SetLocalScale(scale);
    const engine::Ref<engine::scene::Transform> target = root;
    showSequence = tw::NewSequence(GetOwner()).SetId(this);
    showSequence.AppendInterval(0.6f);
    // The root is switched on while its y is still 0, so nothing pops in: it appears at 0.6 s and
    // reaches full height at 0.9 s.
    showSequence.AppendCallback([this] {
        SetObjectActive(root, true);
        Play(showVfx);
    });
    showSequence.Append(tw::ScaleY(*target, 1.f, 0.3f));
}

void DecorItem::ClosePreview() {
    if (!root) return;
    const engine::Ref<engine::scene::Transform> target = root;
    showSequence = tw::NewSequence(GetOwner()).SetId(this);
    showSequence.AppendCallback([this] {
        SetObjectActive(root, true);
        Play(showVfx);
    });
    showSequence.Append(tw::ScaleY(*target, 0.f, 0.3f));
    // Hidden only after the shrink has ended; y stays at 0, and OpenPreview sets it to 0 again
    // anyway.
    showSequence.OnComplete([this] { SetObjectActive(root, false); });
}

void DecorItem::OpenVFXPlay() {
    showSequence = tw::NewSequence(GetOwner()).SetId(this);
    showSequence.AppendInterval(0.6f);
    showSequence.AppendCallback([this] {
        SetObjectActive(root, true);
        Play(showVfx);
    });
}

void DecorItem::OnDestroy() {
    // Kills by id, which also reaches sequences that showSequence no longer refers to.
    tw::Kill(this);
}

ENGINE_REGISTER_TYPE(DecorItem) {
    r.Name("Modules.UiKit.Builder.DecorItem").Base<engine::scene::Component>();
    r.Field("root", &DecorItem::root).Field("showVfx", &DecorItem::showVfx);
}

}  // namespace Modules::UiKit::Builder
