/*
 * Registers the marker component and its part enum with the engine's type system, under names
 * given as strings.
 */
#include "puzzle/Effects/MeshMarker.h"

namespace Sprocklet::Effects {

// The strings are separate from the C++ identifiers: a new part needs its own Value entry here,
// and renaming an enumerator leaves its registered name unchanged.
ENGINE_REGISTER_TYPE(MeshMarker::MeshPart) {
    using enum MeshMarker::MeshPart;
    r.Name("Sprocklet.Effects.MeshMarker+MeshPart");
    r.Value("LeftArm", LeftArm).Value("RightArm", RightArm).Value("Body", Body).Value("LeftLeg", LeftLeg);
    r.Value("RightLeg", RightLeg).Value("Head", Head).Value("Car_Gasoline", Car_Gasoline);
    r.Value("Kitchen_Stove", Kitchen_Stove).Value("BBQ", BBQ).Value("BBQ_Chicken", BBQ_Chicken);
    r.Value("Minivan", Minivan).Value("Car_Gasoline_Flipped", Car_Gasoline_Flipped).Value("PigFarmHose", PigFarmHose);
    r.Value("DreamsBubble", DreamsBubble).Value("TeslaConverter", TeslaConverter);
    r.Value("TeslaConverterExplosion", TeslaConverterExplosion).Value("None", None);
}

ENGINE_REGISTER_TYPE(MeshMarker) {
    r.Name("Sprocklet.Effects.MeshMarker").Base<engine::scene::Component>();
    // A marker whose part is never set counts as LeftArm, not None.
    r.Field("myMeshPart", &MeshMarker::myMeshPart);
}

}  // namespace Sprocklet::Effects
