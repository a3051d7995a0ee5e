/*
 * Holds one flat set of numbers and switches for sand levels, readable through plain accessors and
 * open to the type registry through public fields. Nothing here checks a range or ties one value
 * to another. DataHub hands out the loaded object, or a default-constructed one when the asset is
 * missing, so the initial values below are then the tuning in force.
 */
#pragma once
// Tuning of sand levels: funnels, the liquid camera that follows the droplets, the liquid sound
// threshold and the sand obstacles' volume and shadow.
#include "engine/core/meta/TypeRegistry.h"
#include "services/Data/Pipes/PipeTypes.h"

namespace Sprocklet::Data {

class SandLevelsData {
public:
    // The accessor and its field are spelled differently; the registered key follows the field.
    int ParticlesToActiveFunnel() const { return particlesToActivateFunnel; }
    float DeleteParticleDelay() const { return deleteParticleDelay; }
    Sprocklet::Pipes::LiquidCameraType CameraType() const { return cameraType; }
    float CameraSpeed() const { return cameraSpeed; }
    float CameraOffset() const { return cameraOffset; }
    int ParticlesToFollow() const { return particlesToFollow; }
    float RoomCameraDelay() const { return roomCameraDelay; }
    float RoomCameraDelayAnnouncer() const { return roomCameraDelayAnnouncer; }
    float RoomCameraSpeed() const { return roomCameraSpeed; }
    float PlaySoundLiquidSpeed() const { return playSoundLiquidSpeed; }
    float SandVolumeOffset() const { return sandVolumeOffset; }
    int VolumeAngle() const { return volumeAngle; }
    float VolumeOffset() const { return volumeOffset; }
    bool EnableShadow() const { return enableShadow; }
    int ShadowAngle() const { return shadowAngle; }
    float ShadowOffset() const { return shadowOffset; }

    int particlesToActivateFunnel = 25;
    float deleteParticleDelay = 0.1f;
    // Starts at FollowFirstN rather than the enum's zero value, so a default-constructed object
    // already has a follow mode.
    Sprocklet::Pipes::LiquidCameraType cameraType = Sprocklet::Pipes::LiquidCameraType::FollowFirstN;
    float cameraSpeed = 0.3f;
    // Signed, with a negative default, so a reader must not treat it as a plain distance.
    float cameraOffset = -5.f;
    int particlesToFollow = 10;
    float roomCameraDelay = 1.f;
    float roomCameraDelayAnnouncer = 1.8f;
    float roomCameraSpeed = 30.f;
    float playSoundLiquidSpeed = 0.05f;
    float sandVolumeOffset = 0.4f;
    int volumeAngle = 45;
    float volumeOffset = 0.4f;
    bool enableShadow = false;
    int shadowAngle = -90;
    float shadowOffset = 0.2f;
};
ENGINE_DECLARE_TYPE(SandLevelsData);

}  // namespace Sprocklet::Data
