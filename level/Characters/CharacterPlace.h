#pragma once
// A segment's character place: the node a character is created under, the side it looks to, and
// whether a special room character of which skin stands there instead of the level kind's default.
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

enum class SpawnSide { Left = 0, Right = 1 };

// The second characters of the special rooms, by the names of the characters data's special-room map.
enum class SpeciallRoomSkinType {
    None = 0,
    Brunette = 1,
    Cheff = 2,
    OldWoman = 3,
    Retro = 4,
    Scientist = 5,
    Pig = 6,
    Farmer = 7
};

struct CharacterPlace {
    engine::scene::Ref<engine::scene::Transform> spawnPoint;
    SpawnSide lookSide = SpawnSide::Left;
    bool isSpecialInRoomCharacter = false;
    SpeciallRoomSkinType roomSpecialSkinType = SpeciallRoomSkinType::None;
};

ENGINE_DECLARE_TYPE(SpawnSide);
ENGINE_DECLARE_TYPE(SpeciallRoomSkinType);
ENGINE_DECLARE_TYPE(CharacterPlace);
