#include "puzzle/Valves/ValveHandler.h"

namespace Sprocklet::Pipes {

engine::Event<>& ValveHandler::OnPipeRotated() {
    static engine::Event<> event;
    return event;
}

ENGINE_REGISTER_TYPE(ValveHandler) {
    r.Name("Sprocklet.Pipes.ValveHandler").Base<engine::scene::Component>();
}

}  // namespace Sprocklet::Pipes
