/*
 * Animates a decor item whose parts grow and shrink separately under customRoot. Opening hides the
 * root, flattens the parts and, after a delay, shows the root and starts one growth tween per
 * part; closing does the reverse with shrink tweens. customSequence handles only the timing, so
 * killing it does not stop part tweens that are already running. The inherited SetActive still
 * switches root, not customRoot.
 */
#include "builder/Decor/CustomDecorItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace Modules::UiKit::Builder {

namespace tw = engine::tween;
using engine::scene::Transform;

void CustomDecorItem::FlattenParts() {
    for (const auto& item : scaleItems) {
        if (!item) continue;
        engine::Vector3 scale = item->LocalScale();
        scale.y = 0.f;
        item->SetLocalScale(scale);
    }
}

// Parts start flat, so y runs from 0 to 1 whatever height they had before; x and z keep their
// values.
void CustomDecorItem::StartGrowth() {
    SetObjectActive(customRoot, true);
    Play(customShowVfx);
    // Separate tweens, not part of the sequence; they still die with the item.
    for (const auto& item : scaleItems)
        if (item) tw::ScaleY(*item, 1.f, 0.7f).SetEase(tw::Ease::OutBounce).SetLink(GetOwner()).SetId(this);
}

void CustomDecorItem::OpenPreview() {
    SetObjectActive(customRoot, false);
    FlattenParts();
    customSequence.Kill();
    // Shrinks from a close run outside customSequence and need their own kill. One left running
    // would pull its part back to 0 and then switch the part off.
    for (auto& tween : stopTweens) tween.Kill();
    stopTweens.clear();
    // A finished close leaves each part's object inactive, so showing the root alone would not
    // bring the parts back.
    for (const auto& item : scaleItems)
        if (item) item->GetSceneObject().SetActive(true);
    customSequence = tw::NewSequence(GetOwner()).SetId(this);
    customSequence.AppendInterval(0.6f);
    customSequence.AppendCallback([this] { StartGrowth(); });
}

void CustomDecorItem::ClosePreview() {
    customSequence.Kill();
    customSequence = tw::NewSequence(GetOwner()).SetId(this);
    customSequence.AppendCallback([this] {
        SetObjectActive(customRoot, true);
        for (const auto& item : scaleItems) {
            if (!item) continue;
            // The tween is linked to the item, not to the part, so the callback holds its own
            // reference and checks that the part still exists.
            const engine::Ref<Transform> part = item;
            stopTweens.push_back(tw::ScaleY(*item, 0.f, 0.3f).SetLink(GetOwner()).SetId(this).OnComplete([part] {
                if (part) part->GetSceneObject().SetActive(false);
            }));
        }
    });
    customSequence.AppendCallback([this] { Play(customShowVfx); });
    // The wait runs alongside the shrinks. With the default 0.5 s, parts are flat at 0.3 s and the
    // root is hidden at 0.5 s; a value under 0.3 hides the root before they are flat.
    customSequence.AppendInterval(effectDisappearTime);
    customSequence.OnComplete([this] { SetObjectActive(customRoot, false); });
}

void CustomDecorItem::OpenVFXPlay() {
    customSequence.Kill();
    SetObjectActive(customRoot, false);
    FlattenParts();
    customSequence = tw::NewSequence(GetOwner()).SetId(this);
    customSequence.AppendInterval(0.6f);
    customSequence.AppendCallback([this] { StartGrowth(); });
}

void CustomDecorItem::SetRoots() {
    auto& object = GetSceneObject();
    customRoot = object.ChildCount() > 0 ? &object.Child(0).GetTransform() : nullptr;
    customShowVfx.clear();
    scaleItems.clear();
    // Both lists were cleared above, so an item without children ends up with no effects and no
    // growing parts.
    if (!customRoot) return;
    if (auto* vfx = customRoot->GetSceneObject().GetComponentInChildren<engine::render::ParticleSystem>(true))
        customShowVfx.push_back(vfx);
    if (customRoot->GetSceneObject().ChildCount() > 0)
        scaleItems.push_back(&customRoot->GetSceneObject().Child(0).GetTransform());
}

ENGINE_REGISTER_TYPE(CustomDecorItem) {
    r.Name("Modules.UiKit.Builder.CustomDecorItem").Base<DecorItem>();
    r.Field("customRoot", &CustomDecorItem::customRoot).Field("customShowVfx", &CustomDecorItem::customShowVfx);
    r.Field("scaleItems", &CustomDecorItem::scaleItems)
        .Field("effectDisappearTime", &CustomDecorItem::effectDisappearTime);
}

}  // namespace Modules::UiKit::Builder
