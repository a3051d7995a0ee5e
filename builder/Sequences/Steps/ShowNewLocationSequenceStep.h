#pragma once
// A step that shows a location opening: a glide to its camera anchor (its pose when the step runs),
// then the start of its unlock visual, and completes when an unlock visual finishes.
#include <memory>
#include <string>

#include "builder/Events/BuilderEvents.h"
#include "builder/Sequences/BuilderSequenceStepBase.h"
#include "builder/World/LocationController.h"
#include "engine/scene/Ref.h"

namespace Modules::UiKit::Builder {

class ShowNewLocationSequenceStep : public BuilderSequenceStepBase {
public:
    explicit ShowNewLocationSequenceStep(LocationController& newLocation);

    void Run() override;
    void Dispose() override;

private:
    void BuilderEvents_OnCameraMoveFinished();
    void BuilderEvents_OnLocationVisualUnlockFinished(const std::string& locationId);

    const engine::Ref<LocationController> newLocation;
    const std::shared_ptr<BuilderEvents> gameEventService;
};

}  // namespace Modules::UiKit::Builder
