#include "puzzle/Hoses/ElasticRopeController.h"

namespace Sprocklet::Pipes {

void ElasticRopeController::UpdateZPos(int hoseIndex) {
    currentZPos = static_cast<float>((hoseIndex + 1) * 2);
}

ENGINE_REGISTER_TYPE(ElasticRopeController) {
    r.Name("Sprocklet.Pipes.ElasticRopeController").Base<engine::scene::Component>();
}

}  // namespace Sprocklet::Pipes
