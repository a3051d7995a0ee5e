/*
 * Drives the animator on its own object by trigger name and looks up clip lengths in an authored
 * list. The animator is found by Initialize, or on the first RunAnimation if that comes earlier.
 */
#include "level/Characters/CharacterAnimationController.h"

#include "engine/scene/Remapper.h"
#include "services/Common/EnumNames.h"

namespace Sprocklet::Characters {

ENGINE_REGISTER_TYPE(CharacterAnimationController::ClipInfo) {
    using C = CharacterAnimationController::ClipInfo;
    r.Name("Sprocklet.Characters.CharacterAnimationController.ClipInfo");
    r.Field("characterState", &C::characterState).Field("clip", &C::clip);
}

ENGINE_REGISTER_TYPE(CharacterAnimationController) {
    r.Name("Sprocklet.Characters.CharacterAnimationController").Base<engine::scene::Component>().Constructor<>();
    r.Field("clips", &CharacterAnimationController::clips);
}

void CharacterAnimationController::Initialize() {
    characterAnimator = GetSceneObject().GetComponent<engine::anim::Animator>();
}

void CharacterAnimationController::RunAnimation(AnimTrigger trigger) {
    if (!characterAnimator) Initialize();
    // The enum name is the animator parameter name, so renaming an AnimTrigger value also means
    // renaming the trigger in the animator.
    if (auto* animator = characterAnimator.Get()) animator->SetTrigger(Vexo::Services::EnumName(trigger));
}

float CharacterAnimationController::GetDurationClip(CharactersState state) const {
    // The first entry of the state decides: if its clip is null the result is 0, even when a later
    // entry of the same state has one.
    for (const auto& info : clips)
        if (info.characterState == state) return info.clip ? info.clip->Length() : 0.f;
    return 0.f;
}

void CharacterAnimationController::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    // The animator is not a registered field, so the base call does not cover it and it has to be
    // remapped by hand.
    remapper.Remap(characterAnimator);
}

}  // namespace Sprocklet::Characters
