/*
 * Builds the trophy object in the constructor, for the level the trophies service reports at that
 * moment, and keeps it inactive until it is put in its spot. Run places it, starts the appearance
 * animation and completes on AppearanceExit. Dispose does the same placing but goes straight to
 * idle, so it suits a step that has not run as well as one stopped halfway.
 */
#include "builder/Sequences/Steps/PlaceNewTrophySequenceStep.h"

#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Service/IBuilderService.h"
#include "builder/Settings/IBuilderSettings.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"

namespace Modules::UiKit::Builder {

namespace {

std::shared_ptr<TrophiesService> ServiceTrophies() {
    const auto service = BuilderServiceAccess::Service();
    return service ? service->TrophiesService() : nullptr;
}

}  // namespace

PlaceNewTrophySequenceStep::PlaceNewTrophySequenceStep(TrophyRoots* roots, std::string type)
    : trophiesService(ServiceTrophies()),
      gameEventService(BuilderServiceAccess::Events("PlaceNewTrophySequenceStep")),
      trophyRoots(roots),
      trophyType(std::move(type)) {
    const auto blueprint =
        trophiesService ? trophiesService->GetBlueprintTrophy(trophyType, trophiesService->GetLevelTrophy(trophyType))
                        : nullptr;
    if (!blueprint) {
        engine::Log::Error("PlaceNewTrophySequenceStep: the trophy '" + trophyType +
                           "' has no template for its level; it is not shown");
        // trophyObject stays null here, which makes Run complete at once and Dispose place
        // nothing.
        return;
    }
    // The world's game root: the settings' root.
    const auto settings = BuilderServiceAccess::Settings("PlaceNewTrophySequenceStep");
    engine::scene::SceneObject& trophy =
        engine::scene::Instantiate(blueprint.get(), settings ? settings->Root().Get() : nullptr);
    newTrophyAnimator = &trophy.AddComponent<TrophyAnimator>();
    trophy.SetActive(false);
    trophyObject = &trophy;
}

void PlaceNewTrophySequenceStep::Run() {
    // Comes before the early return, so the level is brought up to date even when there is no
    // object to show.
    if (trophiesService) trophiesService->EqualizeLevelTrophy(trophyType);
    if (!trophyObject || !trophyRoots) {
        FireCompletedEvent();
        return;
    }
    PutInPlace();
    // Reset after PutInPlace, so whatever local pose the template or ReplaceTrophy left is
    // overwritten.
    trophyObject->GetTransform().SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    trophyObject->GetTransform().SetLocalScale(engine::Vector3::One());
    if (newTrophyAnimator) {
        // Subscribed before the animation starts, so that an early exit is not missed.
        newTrophyAnimator->AppearanceExit.Add(Lifetime(),
                                              {this, &PlaceNewTrophySequenceStep::TrophyAnimator_OnAppearanceExit});
        newTrophyAnimator->RunAppearanceToIdle();
    }
    if (gameEventService) gameEventService->AppearTrophy();
    trophyRoots->PlaySpawnVfx(trophyType);
}

void PlaceNewTrophySequenceStep::TrophyAnimator_OnAppearanceExit(TrophyAnimator&) {
    if (newTrophyAnimator)
        newTrophyAnimator->AppearanceExit.Remove(this, &PlaceNewTrophySequenceStep::TrophyAnimator_OnAppearanceExit);
    FireCompletedEvent();
}

// Dereferences trophyObject and trophyRoots unchecked; callers must have tested both.
void PlaceNewTrophySequenceStep::PutInPlace() {
    trophyObject->SetActive(true);
    trophyRoots->ReplaceTrophy(trophyType, *trophyObject);
}

// The shown level follows also when the show ends before this step ran.
void PlaceNewTrophySequenceStep::Dispose() {
    // BuilderSequence disposes its finished steps too, so this also runs after a normal
    // appearance: the same object is placed again and set to idle.
    if (trophiesService) trophiesService->EqualizeLevelTrophy(trophyType);
    // Removed before RunIdle, so that an exit raised by the switch to idle cannot complete a
    // disposed step.
    if (newTrophyAnimator)
        newTrophyAnimator->AppearanceExit.Remove(this, &PlaceNewTrophySequenceStep::TrophyAnimator_OnAppearanceExit);
    if (!trophyObject || !trophyRoots) return;
    PutInPlace();
    if (newTrophyAnimator) newTrophyAnimator->RunIdle();
}

}  // namespace Modules::UiKit::Builder
