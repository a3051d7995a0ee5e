#pragma once
// The level kinds and extra mechanics that the level catalogue keys by (the level runtime's own
// enumerations, kept here because the data assets below it store them).
#include "engine/core/meta/TypeRegistry.h"

enum class LevelContentType {
    None = 0,
    Bathroom = 1,
    Fire = 2,
    BBQ = 3,
    Thief = 4,
    Gas = 5,
    Pig = 6,
    Lab = 7,
    Dungeon = 8,
    Builder = 9
};

enum class SpecialMechanicsType { None = 0, Pin = 1, Valve = 2, Sand = 3, Mud = 4 };

ENGINE_REGISTER_TYPE_INLINE(LevelContentType) {
    using enum LevelContentType;
    r.Name("LevelContentType");
    r.Value("None", None).Value("Bathroom", Bathroom).Value("Fire", Fire).Value("BBQ", BBQ).Value("Thief", Thief);
    r.Value("Gas", Gas).Value("Pig", Pig).Value("Lab", Lab).Value("Dungeon", Dungeon).Value("Builder", Builder);
}

ENGINE_REGISTER_TYPE_INLINE(SpecialMechanicsType) {
    using enum SpecialMechanicsType;
    r.Name("SpecialMechanicsType");
    r.Value("None", None).Value("Pin", Pin).Value("Valve", Valve).Value("Sand", Sand).Value("Mud", Mud);
}
