#include "puzzle/Pins/PinHandler.h"

namespace Sprocklet::Pipes {

engine::Event<>& PinHandler::OnPinOpened() {
    static engine::Event<> event;
    return event;
}

ENGINE_REGISTER_TYPE(PinHandler) {
    r.Name("Sprocklet.Pipes.PinHandler").Base<engine::scene::Component>();
}

}  // namespace Sprocklet::Pipes
