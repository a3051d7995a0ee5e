// The room kinds: bathroom, roomless, barbecue and kitchen fire.
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "level/Characters/Character.h"
#include "level/Characters/CharacterSpawner.h"
#include "level/Controllers/LevelKindControllers.h"
#include "level/Controllers/SegmentMarkers.h"
#include "level/Destructibles/ExplosionInfluencedObject.h"
#include "level/Segments/LevelSegmentBase.h"
#include "puzzle/Effects/FoamController.h"
#include "services/Data/Characters/CharactersData.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/DataHub/DataHub.h"

using Sprocklet::Characters::Character;
using LiquidType = Sprocklet::Pipes::LiquidType;

namespace {
// Falls back to 0 when the levels data is not available, so the roomless results are then queued
// with a zero delay.
float SegmentResultDelay() {
    auto levels = Sprocklet::Data::DataHub::Instance()->Levels();
    return levels ? levels->SegmentResultDelay() : 0.f;
}
}  // namespace

// ---- bathroom ----

void PlumberLevelController::CreateCharacters(const CharacterPlace& plumber, const CharacterPlace& girl) {
    // Spawning comes first because the lookups below search by role and would find no girl before
    // SpawnSecond has run.
    SpawnPlumber(plumber);
    SpawnSecond(RoleInLevel::Girl, girl, "Brunette");
    girlCharacter = FirstCharacter(RoleInLevel::Girl);
    auto* girlObject = FirstCharacterObject(RoleInLevel::Girl);
    renderer = FirstSharedMaterial(girlObject);
    // The material is shared: undo an earlier segment's burn.
    SetCharacterTexture(girlObject, renderer, false);
    SetStartState();
}

void PlumberLevelController::StartLevel() {
    auto* segment = Segment();
    if (!segment) return;
    // LiquidType::None asks for the waiting effect, placed on the girl. Its handle goes into
    // activeEffect, which a fire result overwrites later.
    activeEffect = CreateFinalCharacterEffect(LiquidType::None, segment->GirlTransform());
}

void PlumberLevelController::SuccessfulFinish(LiquidType, const CharacterPlace&) {
    if (auto* segment = Segment()) {
        if (auto* foam = segment->GetComponentInChildren<Sprocklet::Effects::FoamController>(true)) {
            // The delayed call captures this Ref and not the raw pointer: if the foam controller
            // is gone when the delay ends, Get() gives null and the call does nothing.
            engine::scene::Ref<Sprocklet::Effects::FoamController> target = foam;
            DoDelay(bubblesDelay, [target] {
                if (auto* f = target.Get()) f->SetIsShowerActivated(true);
            });
        }
    }
    Play("plumber_happy02");
    BothCharactersReaction(CharactersState::SuccessfulFinish);
}

// Sets the state at once, while the foam sound is started from the callback passed along with the
// shower sound, not next to it.
void PlumberLevelController::BothCharactersReaction(CharactersState state) {
    SetState(state, 2.f);
    Play("shower", Guarded([this] { Play("foam"); }));
}

void PlumberLevelController::UnsuccessfulFinish(LiquidType liquid, const CharacterPlace& place) {
    // None reacts at once and returns before StopEffects, so the waiting effect is not stopped on
    // this path.
    if (liquid == LiquidType::None) {
        BothCharactersReaction(CharactersState::UnsuccessfullFinish);
        return;
    }
    StopEffects(0.f);
    switch (liquid) {
        case LiquidType::Acid: {
            // The place arrives by reference and may no longer exist when the delayed call runs,
            // so the lambda captures a copy.
            CharacterPlace at = place;
            DoDelay(0.7f, [this, at] {
                BothCharactersReaction(CharactersState::AcidOnFinish);
                // The goo is spawned at the finish place together with the reaction. Without
                // character data or a spawner the reaction still plays, just without goo.
                auto data = Sprocklet::Data::DataHub::Instance()->Characters();
                if (data && characterSpawner)
                    characterSpawner->SpawnCharacter(RoleInLevel::Goo, data->GetGooBlueprint(), at);
            });
            break;
        }
        // The one liquid here that reacts without the 0.7 delay; its effect replaces the handle in
        // activeEffect.
        case LiquidType::Fire:
            BothCharactersReaction(CharactersState::FireOnFinish);
            activeEffect = CreateFinalCharacterEffect(LiquidType::Fire, place.spawnPoint.Get());
            break;
        case LiquidType::Waste:
            // The reaction, the burnt texture and the object switch share one delayed call so that
            // they appear together. The texture lands on a shared material and outlasts this
            // segment, which is why CreateCharacters resets it.
            DoDelay(0.7f, [this] {
                BothCharactersReaction(CharactersState::Disgust);
                auto* girl = girlCharacter.Get();
                engine::scene::SceneObject* object = girl ? &girl->GetSceneObject() : nullptr;
                SetCharacterTexture(object, renderer, true);
                if (object)
                    if (auto* explosion = object->GetComponentInChildren<ExplosionInfluencedObject>(true))
                        explosion->SwitchObjects();
            });
            break;
        // Other liquids, Petrol or Water for example, borrow the fire state but create no fire
        // effect.
        default:
            DoDelay(0.7f, [this] { BothCharactersReaction(CharactersState::FireOnFinish); });
            break;
    }
}

void PlumberLevelController::Dispose() {
    BaseLevelController::Dispose();
    // Destroys whatever activeEffect held last: the waiting effect, or the fire that took its
    // place.
    DestroyObject(activeEffect);
}

// ---- roomless ----

void RoomlessLevelController::CreateCharacters(const CharacterPlace& plumber, const CharacterPlace&) {
    SpawnPlumber(plumber);
    SetStartState();
}

void RoomlessLevelController::SuccessfulFinish(LiquidType, const CharacterPlace&) {
    // The delay is read now, but the sound is chosen when the call runs, so the skin in use at
    // that moment decides between the female and male lists.
    DoDelay(SegmentResultDelay(), [this] {
        SetState(CharactersState::SuccessfulFinish, 2.f);
        Play(GetRandomSound(IsFemalePlumberSkin() ? connectSoundsFemale : connectSoundsMale));
    });
}

void RoomlessLevelController::UnsuccessfulFinish(LiquidType, const CharacterPlace&) {
    StopEffects(0.f);
    // The liquid is ignored: each failure shows the fire state after the same delay as a success.
    DoDelay(SegmentResultDelay(), [this] { SetState(CharactersState::FireOnFinish, 2.f); });
}

void RoomlessLevelController::Dispose() {
    BaseLevelController::Dispose();
    DestroyObject(activeEffect);
}

// ---- barbecue ----

void BbqLevelController::CreateCharacters(const CharacterPlace& plumber, const CharacterPlace& girl) {
    SpawnPlumber(plumber);
    SpawnSecond(RoleInLevel::Chef, girl, "Cheff");
    // Both markers are looked up once here and read in the delayed part of FinishScene; a segment
    // without a chicken marker just skips the jump.
    bbqMarker = FindMarker(MeshPart::BBQ);
    chickenMarker = FindMarker(MeshPart::BBQ_Chicken);
    SetStartState();
}

std::string BbqLevelController::BbqEffect(LiquidType liquid) {
    switch (liquid) {
        case LiquidType::Water:
            return "Finish_Water_BBQ";
        case LiquidType::Acid:
            return "Finish_Acid_BBQ";
        // Petrol shares the flame with Fire, but FinishScene treats the two differently as to the
        // chicken.
        case LiquidType::Fire:
        case LiquidType::Petrol:
            return "Finish_Flame_BBQ";
        case LiquidType::Foam:
            return "Finish_Foam_BBQ";
        case LiquidType::Waste:
            return "Finish_Waste_BBQ";
        // Covers None and any liquid not listed. FinishScene then creates no effect, yet the
        // chicken still jumps.
        default:
            return {};
    }
}

// Queues the scene in two steps: effect and chicken after 0.2, the shower sound after 0.3. The
// callers set the character state right after this returns, so the state changes before either
// step is due.
void BbqLevelController::FinishScene(LiquidType liquid) {
    StopEffects(0.f);
    DoDelay(0.3f, [this] { Play("shower"); });
    DoDelay(0.2f, [this, liquid] {
        const std::string effect = BbqEffect(liquid);
        if (!effect.empty()) activeEffect = CreateEffect(effect, bbqMarker.Get());
        // Fire leaves the chicken where it is. Petrol shows the same flame effect but goes on to
        // the jump.
        if (liquid == LiquidType::Fire) return;
        if (auto* chicken = chickenMarker.Get()) engine::tween::Jump(*chicken, {0.f, 1.f, 0.f}, 30.f, 1, 0.3f);
    });
}

void BbqLevelController::SuccessfulFinish(LiquidType liquid, const CharacterPlace&) {
    FinishScene(liquid);
    SetState(CharactersState::SuccessfulFinish, 2.f);
}

void BbqLevelController::UnsuccessfulFinish(LiquidType liquid, const CharacterPlace&) {
    FinishScene(liquid);
    SetState(CharactersState::UnsuccessfullFinish, 2.f);
}

void BbqLevelController::Dispose() {
    BaseLevelController::Dispose();
    DestroyObject(activeEffect);
}

// ---- kitchen fire ----

void FireLevelController::CreateCharacters(const CharacterPlace& plumber, const CharacterPlace& girl) {
    SpawnPlumber(plumber);
    SpawnSecond(RoleInLevel::OldWoman, girl, "OldWoman");
    vfxMarker = FindMarker(MeshPart::Kitchen_Stove);
    // A two-step search: the marker component first, then the particle system below it, so that
    // another particle system of the segment is not taken for the pan flame.
    if (auto* segment = Segment())
        if (auto* marker = segment->GetComponentInChildren<FinalVfxMarker>(true))
            panFlame = marker->GetComponentInChildren<engine::render::ParticleSystem>(true);
    SetStartState();
}

// Picks state, effect and burning by liquid alone, so the success and failure paths can share it.
// Water on either path gives smoke and the success state; Acid gives the flame, the burning woman
// and the acid state.
void FireLevelController::FinishScene(LiquidType liquid) {
    StopEffects(0.f);
    DoDelay(0.5f, [this] { Play("shower"); });
    std::string effect;
    bool burn = false;
    switch (liquid) {
        case LiquidType::Water:
        case LiquidType::Foam:
            effect = "Finish_Smoke_Kitchen";
            SetState(CharactersState::SuccessfulFinish, 2.f);
            break;
        case LiquidType::Acid:
            effect = "Finish_Flame_Kitchen", burn = true;
            SetState(CharactersState::AcidOnFinish, 2.f);
            break;
        case LiquidType::Fire:
        case LiquidType::Petrol:
            effect = "Finish_Flame_Kitchen", burn = true;
            SetState(CharactersState::FireOnFinish, 2.f);
            break;
        case LiquidType::Waste:
            effect = "Finish_Flame_Kitchen", burn = true;
            SetState(CharactersState::UnsuccessfullFinish, 2.f);
            break;
        // This return comes after StopEffects and after the shower sound was queued, so those two
        // still happen.
        default:
            return;  // None and Money: no state, no effect, no burn
    }
    // effect and burn are locals of this call, so they are captured by value to outlive it.
    DoDelay(0.1f, [this, effect, burn] {
        activeEffect = CreateEffect(effect, vfxMarker.Get());
        if (!burn) return;
        // Looked up when the delay ends, not before; a null transform is passed on if she is no
        // longer there.
        auto* oldWoman = FirstCharacterObject(RoleInLevel::OldWoman);
        oldWomanBurning = CreateFinalCharacterEffect(LiquidType::Fire, oldWoman ? &oldWoman->GetTransform() : nullptr);
    });
}

void FireLevelController::SuccessfulFinish(LiquidType liquid, const CharacterPlace&) {
    // The one difference between the two finishes: a failure leaves the pan flame running.
    if (auto* flame = panFlame.Get()) flame->Stop();
    FinishScene(liquid);
}

void FireLevelController::UnsuccessfulFinish(LiquidType liquid, const CharacterPlace&) {
    FinishScene(liquid);
}

void FireLevelController::Dispose() {
    BaseLevelController::Dispose();
    // Stays empty unless a burning result got past its 0.1 delay.
    DestroyObject(oldWomanBurning);
}
