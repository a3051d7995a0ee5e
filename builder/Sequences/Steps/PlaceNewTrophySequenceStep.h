#pragma once
// A step that puts a new trophy on the shelf: built hidden under the world's game root when the show
// is built, shown in its spot with its appearance animation and the arrival effect when the step runs,
// done when the appearance ends. Disposed early, it still leaves the trophy standing idle in its spot
// and the shown level brought up to date; a kind without a template for its level is skipped.
#include <memory>
#include <string>

#include "builder/Events/BuilderEvents.h"
#include "builder/Sequences/BuilderSequenceStepBase.h"
#include "builder/Trophies/TrophiesService.h"
#include "builder/Trophies/TrophyRoots.h"
#include "engine/scene/Ref.h"
#include "services/Trophies/TrophyAnimator.h"

namespace Modules::UiKit::Builder {

class PlaceNewTrophySequenceStep : public BuilderSequenceStepBase {
public:
    using TrophyAnimator = Sprocklet::Trophies::TrophyAnimator;

    PlaceNewTrophySequenceStep(TrophyRoots* trophyRoots, std::string trophyType);

    void Run() override;
    void Dispose() override;
    engine::scene::SceneObject* TrophyObject() const { return trophyObject.Get(); }

private:
    void TrophyAnimator_OnAppearanceExit(TrophyAnimator& animator);
    void PutInPlace();

    const std::shared_ptr<Builder::TrophiesService> trophiesService;
    const std::shared_ptr<BuilderEvents> gameEventService;
    const engine::Ref<TrophyRoots> trophyRoots;
    const std::string trophyType;
    engine::Ref<engine::scene::SceneObject> trophyObject;
    engine::Ref<TrophyAnimator> newTrophyAnimator;
};

}  // namespace Modules::UiKit::Builder
