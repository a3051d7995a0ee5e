#pragma once
// Names the body or prop part whose skinned mesh sits on this object, so that effects can find it.
#include "engine/content/SerializedComponent.h"

namespace Sprocklet::Effects {

class MeshMarker : public engine::content::SerializedComponent<MeshMarker> {
public:
    enum class MeshPart {
        LeftArm = 0,
        RightArm = 1,
        Body = 2,
        LeftLeg = 3,
        RightLeg = 4,
        Head = 5,
        Car_Gasoline = 6,
        Kitchen_Stove = 7,
        BBQ = 8,
        BBQ_Chicken = 9,
        Minivan = 10,
        Car_Gasoline_Flipped = 11,
        PigFarmHose = 12,
        DreamsBubble = 13,
        TeslaConverter = 14,
        TeslaConverterExplosion = 15,
        None = 16,
    };

    MeshPart myMeshPart = MeshPart::LeftArm;
};
ENGINE_DECLARE_TYPE(MeshMarker);
ENGINE_DECLARE_TYPE(MeshMarker::MeshPart);

}  // namespace Sprocklet::Effects
