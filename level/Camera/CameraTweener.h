#pragma once
// Moves and zooms the orthographic game camera during a level: the segment's size on every camera
// under it, a short zoom punch when a hose connects, the flight to the finish spot when a segment's
// outcome shows, the one-time pre-zoom on a pump or room and the way back, and the reset on the menu.
#include <functional>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "services/Interfaces/ILevelService.h"

class CameraTweener : public engine::scene::Cloneable<CameraTweener> {
public:
    // Back to the position of wake and the base size; whatever moves the camera is stopped.
    void ResetCamera();
    // The base size becomes the segment size of every camera.
    void SetBaseValues();

    float StartOrthoSize() const { return startOrthoSize; }
    float BaseOrthoSize() const { return baseOrthoSize; }
    const engine::Vector3& StartPosition() const { return startPosition; }
    bool IsShaking() const { return shakeSequence.IsActive(); }

    void OnSegmentStart(Vexo::Services::ILevelService::LevelRef level);
    void OnHoseConnected();
    void OnSegmentCompletedAnimationStarted(engine::Vector3 targetPosition, float orthoSize);
    void OnSublevelReset();
    void OnSegmentPrezoom(engine::Vector3 targetPosition, float orthoSize, const std::function<void()>& completeAction);

    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAllSizes(float size);

    engine::tween::Sequence shakeSequence;
    engine::scene::Ref<engine::render::Camera> gameCamera;
    engine::Vector3 startPosition;
    float startOrthoSize = 0.f;
    std::vector<engine::scene::Ref<engine::render::Camera>> blueprintCameras;
    float baseOrthoSize = 0.f;
    engine::tween::Sequence _moveCameraTween;
    // The pre-zoom's hold before the way back.
    engine::tween::Tween prezoomHold;
};

ENGINE_DECLARE_TYPE(CameraTweener);
