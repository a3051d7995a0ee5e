/*
 * Gives a level icon its sprite and plays its delayed pop-in, as a sequence tagged with the
 * transform so that OnDestroy can kill it by the same key.
 */
#include "ui/UiKit/Progress/ProgressMapItem.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Modules::UiKit::ProgressMap {

ENGINE_REGISTER_TYPE(ProgressMapItem) {
    r.Name("Modules.UiKit.ProgressMap.ProgressMapItem").Base<engine::scene::Component>();
    r.Field("iconImage", &ProgressMapItem::iconImage);
}

void ProgressMapItem::Initialize(const std::shared_ptr<engine::render::Sprite>& icon, float animationDelay) {
    // A null icon leaves the image's present sprite in place.
    if (auto* image = iconImage.Get(); image && icon) image->SetSprite(icon);
    PlayAppearAnimation(animationDelay);
}

void ProgressMapItem::PlayAppearAnimation(float delay) {
    engine::scene::Transform& t = GetTransform();
    engine::Vector3 scale = t.LocalScale();
    // The start values are set at once, not after the delay, so the icon stays invisible while it
    // waits its turn.
    scale.y = StartScaleY;
    t.SetLocalScale(scale);
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = &GetSceneObject().AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0.f);
    // After the delay, y goes from 0.8 to 1.2 in 0.05 s alongside the fade, then to 1 in 0.025 s.
    engine::tween::NewSequence(GetOwner())
        .SetId(&t)
        .AppendInterval(delay)
        .Append(engine::tween::ScaleY(t, StretchScaleY, StretchTime))
        .Join(engine::tween::Fade(*group, 1.f, StretchTime))
        .Append(engine::tween::ScaleY(t, 1.f, SettleTime));
}

void ProgressMapItem::OnDestroy() {
    engine::tween::Kill(&GetTransform());
}

}  // namespace Modules::UiKit::ProgressMap
