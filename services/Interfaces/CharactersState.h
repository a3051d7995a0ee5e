#pragma once
// The states a segment's characters move through: the puzzle sets the hose states, the level kinds
// and the segment the rest. Shared by the puzzle and the level runtime, which applies them.
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Characters {

enum class CharactersState {
    None = 0,
    LevelStart = 1,
    Idle = 2,
    HosePickUp = 3,
    HoseInHands = 4,
    HoseConnected = 5,
    SuccessfulFinish = 6,
    AcidOnFinish = 7,
    FireOnFinish = 8,
    FireOnHead = 9,
    WaterOnHead = 10,
    AcidOnHead = 11,
    UnsuccessfullFinish = 12,
    Disgust = 13,
    StartLevelPet = 14
};

ENGINE_REGISTER_TYPE_INLINE(CharactersState) {
    using enum CharactersState;
    r.Name("Sprocklet.Characters.CharactersState");
    r.Value("None", None).Value("LevelStart", LevelStart).Value("Idle", Idle).Value("HosePickUp", HosePickUp);
    r.Value("HoseInHands", HoseInHands).Value("HoseConnected", HoseConnected);
    r.Value("SuccessfulFinish", SuccessfulFinish).Value("AcidOnFinish", AcidOnFinish);
    r.Value("FireOnFinish", FireOnFinish).Value("FireOnHead", FireOnHead).Value("WaterOnHead", WaterOnHead);
    r.Value("AcidOnHead", AcidOnHead).Value("UnsuccessfullFinish", UnsuccessfullFinish).Value("Disgust", Disgust);
    r.Value("StartLevelPet", StartLevelPet);
}

}  // namespace Sprocklet::Characters
