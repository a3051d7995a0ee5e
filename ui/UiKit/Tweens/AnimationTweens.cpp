/*
 * Implements the tween kinds that animate one property of a target object, and the factory that
 * picks one by type. The kinds differ in three small methods: Read fetches the live value, Write
 * sets it and Start launches the engine tween. The shared template builds on these: Capture stores
 * the value at construction, while Animate and ForceSetTargetValue get an end value from EndFor
 * and tween to it or write it at once. Write and Start use the target without a null check, so the
 * template calls them only after a successful Read.
 */
#include "ui/UiKit/Tweens/AnimationTweens.h"

#include <string>

#include "engine/core/base/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"

namespace Modules::UiKit {

namespace {

engine::scene::Transform* TransformOf(const TweenSettings& s) {
    auto* object = s.target.Get();
    return object ? &object->GetTransform() : nullptr;
}

// Null also when the object has a plain Transform, which has no anchored position; the anchored
// move then counts as having no target.
engine::ui::RectTransform* RectOf(const TweenSettings& s) {
    auto* object = s.target.Get();
    return object ? dynamic_cast<engine::ui::RectTransform*>(&object->GetTransform()) : nullptr;
}

// The component is looked up on each call instead of being stored, so one removed later shows up
// as null.
engine::ui::CanvasGroup* GroupOf(const TweenSettings& s) {
    auto* object = s.target.Get();
    return object ? object->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

engine::ui::Image* ImageOf(const TweenSettings& s) {
    auto* object = s.target.Get();
    return object ? object->GetComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

template <class T>
void AnimationTweenOf<T>::Capture() {
    // A failed read is logged once, here; later Animate and ForceSetTargetValue calls on this
    // tween return without a message.
    hasTarget = Read(captured);
    if (!hasTarget) {
        auto* object = settings.target.Get();
        engine::Log::Error("Dynamic element tween: target " +
                           (object ? "'" + object->Name() + "'" : std::string("(none)")) +
                           " cannot be animated by this tween kind.");
    }
}

template <class T>
engine::tween::Tween AnimationTweenOf<T>::Animate(AnimationTargetValueType v) {
    // The value read into probe is thrown away. The read only proves that the target and its
    // component still exist, as Start dereferences them; a lost target is answered with an empty
    // tween.
    T probe{};
    if (!hasTarget || !Read(probe)) return {};
    engine::tween::Tween tween = Start(EndFor(v));
    // The parameters go on after Start, so they act on a tween that already has its end value, its
    // duration and, for a fade, its completion callback.
    settings.GetTweenParams().ApplyTo(tween);
    return tween;
}

template <class T>
void AnimationTweenOf<T>::ForceSetTargetValue(AnimationTargetValueType v) {
    T probe{};
    if (!hasTarget || !Read(probe)) return;
    Write(EndFor(v));
}

// Each kind calls Capture in its own constructor and not through the base's, because a virtual
// Read called from the base constructor would not reach the derived class.
MoveAnimationTween::MoveAnimationTween(const TweenSettings& s) : AnimationTweenOf(s) {
    Capture();
}
bool MoveAnimationTween::Read(engine::Vector3& value) const {
    auto* t = TransformOf(settings);
    // This is world space: the captured point stays put when the parent moves later, while the
    // local move below is relative to the parent.
    if (t) value = t->Position();
    return t;
}
void MoveAnimationTween::Write(const engine::Vector3& value) {
    TransformOf(settings)->SetPosition(value);
}
engine::tween::Tween MoveAnimationTween::Start(const engine::Vector3& end) {
    return engine::tween::Move(*TransformOf(settings), end, settings.duration);
}

LocalMoveAnimationTween::LocalMoveAnimationTween(const TweenSettings& s) : AnimationTweenOf(s) {
    Capture();
}
bool LocalMoveAnimationTween::Read(engine::Vector3& value) const {
    auto* t = TransformOf(settings);
    if (t) value = t->LocalPosition();
    return t;
}
void LocalMoveAnimationTween::Write(const engine::Vector3& value) {
    TransformOf(settings)->SetLocalPosition(value);
}
engine::tween::Tween LocalMoveAnimationTween::Start(const engine::Vector3& end) {
    return engine::tween::LocalMove(*TransformOf(settings), end, settings.duration);
}

AnchoredMoveAnimationTween::AnchoredMoveAnimationTween(const TweenSettings& s) : AnimationTweenOf(s) {
    Capture();
}
bool AnchoredMoveAnimationTween::Read(engine::Vector2& value) const {
    auto* r = RectOf(settings);
    if (r) value = r->AnchoredPosition();
    return r;
}
void AnchoredMoveAnimationTween::Write(const engine::Vector2& value) {
    RectOf(settings)->SetAnchoredPosition(value);
}
engine::tween::Tween AnchoredMoveAnimationTween::Start(const engine::Vector2& end) {
    return engine::tween::AnchorMove(*RectOf(settings), end, settings.duration);
}

RotateAnimationTween::RotateAnimationTween(const TweenSettings& s) : AnimationTweenOf(s) {
    Capture();
}
bool RotateAnimationTween::Read(engine::Vector3& value) const {
    auto* t = TransformOf(settings);
    if (t) value = t->EulerAngles();
    return t;
}
void RotateAnimationTween::Write(const engine::Vector3& value) {
    TransformOf(settings)->SetEulerAngles(value);
}
engine::tween::Tween RotateAnimationTween::Start(const engine::Vector3& end) {
    // Shortest asks for the near way round: from 350 to 10 degrees that is a turn of 20, not 340
    // back.
    return engine::tween::Rotate(*TransformOf(settings), end, settings.duration, engine::tween::RotateMode::Shortest);
}

LocalRotateAnimationTween::LocalRotateAnimationTween(const TweenSettings& s) : AnimationTweenOf(s) {
    Capture();
}
bool LocalRotateAnimationTween::Read(engine::Vector3& value) const {
    auto* t = TransformOf(settings);
    if (t) value = t->LocalEulerAngles();
    return t;
}
void LocalRotateAnimationTween::Write(const engine::Vector3& value) {
    TransformOf(settings)->SetLocalEulerAngles(value);
}
engine::tween::Tween LocalRotateAnimationTween::Start(const engine::Vector3& end) {
    return engine::tween::LocalRotate(*TransformOf(settings), end, settings.duration,
                                      engine::tween::RotateMode::Shortest);
}

ScaleAnimationTween::ScaleAnimationTween(const TweenSettings& s) : AnimationTweenOf(s) {
    Capture();
}
bool ScaleAnimationTween::Read(engine::Vector3& value) const {
    auto* t = TransformOf(settings);
    if (t) value = t->LocalScale();
    return t;
}
void ScaleAnimationTween::Write(const engine::Vector3& value) {
    TransformOf(settings)->SetLocalScale(value);
}
engine::tween::Tween ScaleAnimationTween::Start(const engine::Vector3& end) {
    return engine::tween::Scale(*TransformOf(settings), end, settings.duration);
}

FadeAnimationTween::FadeAnimationTween(const TweenSettings& s) : AnimationTweenOf(s) {
    Capture();
}
bool FadeAnimationTween::Read(float& value) const {
    auto* g = GroupOf(settings);
    if (g) value = g->Alpha();
    return g;
}
void FadeAnimationTween::Write(const float& value) {
    GroupOf(settings)->SetAlpha(value);
}
engine::tween::Tween FadeAnimationTween::Start(const float& end) {
    auto* group = GroupOf(settings);
    // The group is not interactable while it fades and is made interactable at completion, after a
    // fade to 0 as well.
    group->SetInteractable(false);
    engine::tween::Tween tween = engine::tween::Fade(*group, end, settings.duration);
    // The callback holds a weak reference, since the group may be destroyed before the fade
    // completes.
    tween.OnComplete([g = engine::Ref<engine::ui::CanvasGroup>(group)] {
        if (auto* live = g.Get()) live->SetInteractable(true);
    });
    return tween;
}

ColorAnimationTween::ColorAnimationTween(const TweenSettings& s) : AnimationTweenOf(s) {
    Capture();
}
bool ColorAnimationTween::Read(engine::Color& value) const {
    // An Image is required: a target with another kind of graphic fails the read and is not
    // coloured.
    auto* i = ImageOf(settings);
    if (i) value = i->GetColor();
    return i;
}
void ColorAnimationTween::Write(const engine::Color& value) {
    ImageOf(settings)->SetColor(value);
}
engine::tween::Tween ColorAnimationTween::Start(const engine::Color& end) {
    return engine::tween::ColorTo(*ImageOf(settings), end, settings.duration);
}

// The caller must accept null for an unknown type. A known type with an unusable target still
// gives an object, one whose Animate answers an empty tween.
std::unique_ptr<IAnimationTween> CreateAnimationTween(const TweenSettings& settings) {
    // Without a default case the compiler can warn about an enumerator missing here; a value
    // outside the enum falls through to the error below.
    switch (settings.type) {
        case TweenType::Move:
            return std::make_unique<MoveAnimationTween>(settings);
        case TweenType::LocalMove:
            return std::make_unique<LocalMoveAnimationTween>(settings);
        case TweenType::AnchoredMove:
            return std::make_unique<AnchoredMoveAnimationTween>(settings);
        case TweenType::Rotate:
            return std::make_unique<RotateAnimationTween>(settings);
        case TweenType::LocalRotate:
            return std::make_unique<LocalRotateAnimationTween>(settings);
        case TweenType::Scale:
            return std::make_unique<ScaleAnimationTween>(settings);
        case TweenType::Fade:
            return std::make_unique<FadeAnimationTween>(settings);
        case TweenType::Color:
            return std::make_unique<ColorAnimationTween>(settings);
    }
    engine::Log::Error("Dynamic element tween: unknown tween type " + std::to_string(static_cast<int>(settings.type)) +
                       "; the entry animates nothing.");
    return nullptr;
}

}  // namespace Modules::UiKit
