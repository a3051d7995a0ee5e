#pragma once
// The drag-to-connect hint of the first segment (the hand drags the hose's free end to the nearest
// open joint) and the hint of a mud piece (the hand moves between two authored points).
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Transform.h"
#include "level/Tutorials/TutorialCalculator.h"
#include "level/Tutorials/TutorialHint.h"

class TutorialController : public engine::content::SerializedComponent<TutorialController, TutorialHint> {
public:
    static constexpr float MaxTextSize = 65.f;
    static constexpr float BounceTime = 0.8f;

    engine::scene::Ref<engine::scene::Transform> fromPos;
    engine::scene::Ref<engine::scene::Transform> toPos;

    // False when no hose is reachable from the initial connector (the caller removes the hint).
    bool TryPlayTutorial(const TutorialCalculator::PipeList& pipes, Sprocklet::Pipes::BaseConnector* initialConnector);
    void PlayMudTutorial();

    void RemapReferences(engine::scene::Remapper& remapper) override;

private:
    TutorialCalculator calculator;
};

ENGINE_DECLARE_TYPE(TutorialController);
