/*
 * Binds the sand tuning's fields to the text keys they are filled by. There is no other logic
 * here; the defaults and accessors sit in the class itself.
 */
#include "services/Data/Levels/SandLevelsData.h"

namespace Sprocklet::Data {

// Each key repeats its member's spelling, not the accessor's: the funnel count is keyed
// "particlesToActivateFunnel". Renaming a key cuts it off from data that uses the old name.
ENGINE_REGISTER_TYPE(SandLevelsData) {
    using D = SandLevelsData;
    r.Name("Sprocklet.Data.SandLevelsData");
    r.Field("particlesToActivateFunnel", &D::particlesToActivateFunnel);
    r.Field("deleteParticleDelay", &D::deleteParticleDelay).Field("cameraType", &D::cameraType);
    r.Field("cameraSpeed", &D::cameraSpeed).Field("cameraOffset", &D::cameraOffset);
    r.Field("particlesToFollow", &D::particlesToFollow).Field("roomCameraDelay", &D::roomCameraDelay);
    r.Field("roomCameraDelayAnnouncer", &D::roomCameraDelayAnnouncer).Field("roomCameraSpeed", &D::roomCameraSpeed);
    r.Field("playSoundLiquidSpeed", &D::playSoundLiquidSpeed).Field("sandVolumeOffset", &D::sandVolumeOffset);
    r.Field("volumeAngle", &D::volumeAngle).Field("volumeOffset", &D::volumeOffset);
    r.Field("enableShadow", &D::enableShadow).Field("shadowAngle", &D::shadowAngle);
    r.Field("shadowOffset", &D::shadowOffset);
}

}  // namespace Sprocklet::Data
