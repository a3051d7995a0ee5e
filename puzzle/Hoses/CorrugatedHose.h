#pragma once
// The draggable hose: a pipe with one end fixed in a socket and one free end the player drags.
#include "engine/scene/Ref.h"
#include "puzzle/Hoses/ElasticRopeController.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Pipes/Pipe.h"

namespace Sprocklet::Pipes {

class CorrugatedHose : public engine::content::SerializedComponent<CorrugatedHose, Pipe> {
public:
    engine::scene::Ref<ElasticRopeController> elasticRopeController;

    ElasticRopeController* RopeController() const { return elasticRopeController.Get(); }
    // The end the player drags.
    HoseConnector* FreeConnector() const { return freeConnector.Get(); }
    void SetFreeConnector(HoseConnector* connector) { freeConnector = connector; }

private:
    engine::scene::Ref<HoseConnector> freeConnector;
};
ENGINE_DECLARE_TYPE(CorrugatedHose);

}  // namespace Sprocklet::Pipes
