/*
 * Registers the hose settings and their movement modes, binding names to members and enumerators.
 * The texture header is included because the settings header only forward-declares the class of
 * the connected atlas.
 */
#include "services/Data/Hose/HoseData.h"

#include "engine/render/Texture.h"

namespace Sprocklet::Data {

ENGINE_REGISTER_TYPE(HoseMovementType) {
    using enum HoseMovementType;
    r.Name("Sprocklet.Data.HoseMovementType");
    r.Value("None", None).Value("MovementDirection", MovementDirection);
    r.Value("FixedLocalOffset", FixedLocalOffset).Value("WorldOffset", WorldOffset);
}

ENGINE_REGISTER_TYPE(HoseData) {
    using D = HoseData;
    r.Name("Sprocklet.Data.HoseData");
    r.Field("hoseTweenSettings", &D::hoseTweenSettings).Field("movementType", &D::movementType);
    // UpdateFingerOffset writes this same baseFingerOffset member, so a change at run time
    // replaces the configured value for everyone sharing the object.
    r.Field("baseFingerOffset", &D::baseFingerOffset).Field("offsetBeforeConnect", &D::offsetBeforeConnect);
    r.Field("connectorDefaultHeight", &D::connectorDefaultHeight).Field("isAutoRotateEnabled", &D::isAutoRotateEnabled);
    r.Field("autoRotateRadius", &D::autoRotateRadius).Field("timerForDisconnect", &D::timerForDisconnect);
    r.Field("atlassForConnected", &D::atlassForConnected).Field("hoseMovementOffset", &D::hoseMovementOffset);
}

}  // namespace Sprocklet::Data
