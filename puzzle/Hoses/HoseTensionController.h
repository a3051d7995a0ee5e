#pragma once
// Notices when a dragged hose end is stretched to the hose's limit and switches the stretch feedback:
// the rope's wobble, a sound once, and the repeating haptic of the sound handler. Made by the hose's
// movement handler.
#include "engine/scene/Ref.h"

namespace Sprocklet::Pipes {

class ElasticRopeController;
class HoseSoundHandler;

class HoseTensionController {
public:
    HoseTensionController(HoseSoundHandler* soundHandler, ElasticRopeController* ropeController, float hoseMaxLength);

    // Every physics step of a drag, with the end's distance from the hose root in the x-y plane.
    void UpdateHoseLength(float currentLength);
    bool IsHoseMaxTensionReached() const { return isHoseMaxTensionReached; }
    void SetIsHoseMaxTensionReached(bool value);
    float MaxHoseLength() const { return maxHoseLength; }

private:
    engine::scene::Ref<HoseSoundHandler> soundHandler;
    engine::scene::Ref<ElasticRopeController> ropeController;
    float maxHoseLength;
    bool isHoseMaxTensionReached = false;
};

}  // namespace Sprocklet::Pipes
