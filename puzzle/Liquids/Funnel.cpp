#include "puzzle/Liquids/Funnel.h"

namespace Sprocklet::Pipes {

ENGINE_REGISTER_TYPE(Funnel) {
    r.Name("Sprocklet.Pipes.Funnel").Base<Pipe>();
}

}  // namespace Sprocklet::Pipes
