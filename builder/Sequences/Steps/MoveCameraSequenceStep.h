#pragma once
// A step that asks the camera mover for a glide to a pose and completes when a glide finishes. The
// pose is taken when the step is built, not when it runs.
#include <memory>

#include "builder/Events/BuilderEvents.h"
#include "builder/Sequences/BuilderSequenceStepBase.h"

namespace Modules::UiKit::Builder {

class MoveCameraSequenceStep : public BuilderSequenceStepBase {
public:
    explicit MoveCameraSequenceStep(const engine::scene::Transform& anchor);
    explicit MoveCameraSequenceStep(const BuilderEvents::CameraAnchorInfo& anchor);

    void Run() override;
    void Dispose() override;
    const BuilderEvents::CameraMoveStartInfo& CameraMoveStartInfo() const { return cameraMoveStartInfo; }

private:
    void BuilderEvents_OnCameraMoveFinished();

    const BuilderEvents::CameraMoveStartInfo cameraMoveStartInfo;
    std::shared_ptr<BuilderEvents> events;
};

}  // namespace Modules::UiKit::Builder
