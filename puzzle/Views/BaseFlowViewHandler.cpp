/*
 * Plays a random fill sound, ignoring the joint, liquid and duration, which matter only to
 * overriding views.
 */
#include "puzzle/Views/BaseFlowViewHandler.h"

#include "engine/core/math/Random.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

void BaseFlowViewHandler::FillPipe(BaseConnector*, BaseConnector::LiquidType, float) {
    if (soundsList.empty()) return;
    // The upper bound is exclusive, so the index stays within the list, which the check above
    // guarantees is not empty.
    const int index = engine::Random::Range(0, static_cast<int>(soundsList.size()));
    Vexo::Services::ServicesHub::Instance().Sounds()->Play(soundsList[static_cast<size_t>(index)]);
}

ENGINE_REGISTER_TYPE(BaseFlowViewHandler) {
    r.Name("Sprocklet.Pipes.BaseFlowViewHandler").Base<engine::scene::Component>();
    r.Field("soundsList", &BaseFlowViewHandler::soundsList);
}

}  // namespace Sprocklet::Pipes
