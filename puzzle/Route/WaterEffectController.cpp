#include "puzzle/Route/WaterEffectController.h"

namespace Sprocklet::Pipes {

ENGINE_REGISTER_TYPE(WaterEffectController) {
    r.Name("Sprocklet.Pipes.WaterEffectController").Base<engine::scene::Component>();
}

}  // namespace Sprocklet::Pipes
