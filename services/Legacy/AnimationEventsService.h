#pragma once
// The older character animation service: a request to play a named animation event, which does nothing.
#include "engine/core/meta/TypeRegistry.h"

namespace engine::scene {
class SceneObject;
}

namespace Vexo::Services {

enum class AnimEventsTypes {
    Idle = 0,
    HosePick = 1,
    HoseInHands = 2,
    HoseConnectWithoutWin = 3,
    PlumberFinishedRightLiquid = 4,
    PlumberFinishedWrongLiquid = 5,
    WaterOnPlumbersHead = 6,
    FireOnPlumbersHead = 7,
    AcidOnPlumbersHead = 8,
    WomanAcidOnHead = 9,
    WomanWaterOnHead = 10,
    WomanFireOnHead = 11,
};

class IAnimationEventsService {
public:
    virtual ~IAnimationEventsService() = default;
    // `whoPlays` is the character's scene object.
    virtual void ShowAnim(engine::scene::SceneObject* whoPlays, AnimEventsTypes typeOfAnimation) = 0;
};

class AnimationEventsService final : public IAnimationEventsService {
public:
    void ShowAnim(engine::scene::SceneObject*, AnimEventsTypes) override {}
};

ENGINE_DECLARE_TYPE(AnimEventsTypes);

}  // namespace Vexo::Services
