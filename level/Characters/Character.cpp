/*
 * Passes animation and emotion requests on to two optional controllers and keeps the character's
 * type, side and last trigger for others to query. Waking initializes it with the authored type,
 * and a later Initialize call can replace that type. The head's rotation is rewritten every late
 * update.
 */
#include "level/Characters/Character.h"

#include "engine/tween/Tweens.h"

namespace Sprocklet::Characters {

ENGINE_REGISTER_TYPE(CharacterEffect) {
    r.Name("Sprocklet.Characters.CharacterEffect");
    r.Field("type", &CharacterEffect::type).Field("particle", &CharacterEffect::particle);
    r.Field("duration", &CharacterEffect::duration);
}

ENGINE_REGISTER_TYPE(Character) {
    using C = Character;
    r.Name("Sprocklet.Characters.Character").Base<engine::scene::Component>().Constructor<>();
    r.Field("meshRoot", &C::meshRoot).Field("characterAnimationController", &C::characterAnimationController);
    r.Field("characterEmotionController", &C::characterEmotionController);
    r.Field("scaleDownDuration", &C::scaleDownDuration).Field("effects", &C::effects).Field("type", &C::type);
    r.Field("headRoot", &C::headRoot).Field("statesAnimData", &C::statesAnimData);
    r.Field("lobbyAnimData", &C::lobbyAnimData);
}

void Character::OnWake() {
    Initialize(type);
}

void Character::Initialize(::CharacterType characterType) {
    if (auto* controller = characterAnimationController.Get()) controller->Initialize();
    // CharacterEmotionsController picks its settings by this value and caches them, so a type set
    // after that lookup does not change the face settings.
    this->characterType = characterType;
}

void Character::SetCharacterAnim(AnimTrigger trigger) {
    // Recorded even when there is no controller to play it.
    lastState = trigger;
    if (auto* controller = characterAnimationController.Get()) controller->RunAnimation(trigger);
}

void Character::SetCharacterEmotion(EmotionType emotion) {
    if (auto* face = characterEmotionController.Get()) face->ShowEmotion(emotion);
}

void Character::SetSide(SpawnSide value) {
    side = value;
    // Any other side is stored but leaves the current scales alone.
    if (value != SpawnSide::Right && value != SpawnSide::Left) return;
    GetTransform().SetLocalScale(value == SpawnSide::Right ? engine::Vector3{1.f, 1.f, 1.f}
                                                           : engine::Vector3{-1.f, 1.f, 1.f});
    if (auto* head = headRoot.Get()) head->SetLocalScale({-1.f, 1.f, 1.f});
}

void Character::SkipEmotion() {
    // The id is one constant for the whole class, so the kill is not limited to this character's
    // sequences. Face animations run by CharacterEmotionsController are not tweens and keep
    // cycling.
    engine::tween::Kill(EmotionSequenceId);
}

void Character::OnLateUpdate() {
    // Sets the world rotation late in the frame, so it replaces what the parents or an animation
    // gave the head earlier.
    if (auto* head = headRoot.Get()) head->SetRotation(engine::Quaternion::LookRotation({0.f, 0.f, -1.f}));
}

}  // namespace Sprocklet::Characters
