#include "puzzle/Hoses/CorrugatedHose.h"

namespace Sprocklet::Pipes {

ENGINE_REGISTER_TYPE(CorrugatedHose) {
    r.Name("Sprocklet.Pipes.CorrugatedHose").Base<Pipe>();
    r.Field("elasticRopeController", &CorrugatedHose::elasticRopeController);
}

}  // namespace Sprocklet::Pipes
