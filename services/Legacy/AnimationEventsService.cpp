/*
 * Registers the animation event kinds with the type registry, each under the name it has in code.
 */
#include "services/Legacy/AnimationEventsService.h"

namespace Vexo::Services {

ENGINE_REGISTER_TYPE(AnimEventsTypes) {
    using enum AnimEventsTypes;
    r.Name("Vexo.Services.AnimEventsTypes");
    // The list is written by hand: a new enumerator needs its own entry here, or the registry will
    // have no name for it.
    r.Value("Idle", Idle).Value("HosePick", HosePick).Value("HoseInHands", HoseInHands);
    r.Value("HoseConnectWithoutWin", HoseConnectWithoutWin)
        .Value("PlumberFinishedRightLiquid", PlumberFinishedRightLiquid);
    r.Value("PlumberFinishedWrongLiquid", PlumberFinishedWrongLiquid).Value("WaterOnPlumbersHead", WaterOnPlumbersHead);
    r.Value("FireOnPlumbersHead", FireOnPlumbersHead).Value("AcidOnPlumbersHead", AcidOnPlumbersHead);
    r.Value("WomanAcidOnHead", WomanAcidOnHead).Value("WomanWaterOnHead", WomanWaterOnHead);
    r.Value("WomanFireOnHead", WomanFireOnHead);
}

}  // namespace Vexo::Services
