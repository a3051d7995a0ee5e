/*
 * Registers three independent settings classes with the type registry, binding each field name to
 * its member. There is no other logic here: defaults come from the member initializers in the
 * header, and a new member needs its own Field entry to be registered.
 */
#include "services/Data/Gameplay/TuningData.h"

namespace Sprocklet::Data {

ENGINE_REGISTER_TYPE(DestroyableObjectData) {
    using D = DestroyableObjectData;
    r.Name("Sprocklet.Data.DestroyableObjectData");
    r.Field("scaleDownDelay", &D::scaleDownDelay).Field("scaleDownDuration", &D::scaleDownDuration);
    r.Field("mudByTapDestroyRadius", &D::mudByTapDestroyRadius);
}

ENGINE_REGISTER_TYPE(CameraData) {
    r.Name("Sprocklet.Data.CameraData").Field("funFairBackgroundGradient", &CameraData::funFairBackgroundGradient);
}

ENGINE_REGISTER_TYPE(ScaleData) {
    r.Name("Sprocklet.Data.ScaleData");
    r.Field("ease", &ScaleData::ease).Field("duration", &ScaleData::duration).Field("scale", &ScaleData::scale);
}

}  // namespace Sprocklet::Data
