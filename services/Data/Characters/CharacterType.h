/*
 * Defines the character models as a global enumeration and registers it by name with the type
 * registry, so that the engine can match names to values. CharactersData uses the values as keys
 * of its emotion settings, and a model without an entry there simply has no settings.
 */
#pragma once
// The identity of a character model, by which the characters' face settings are found.
#include "engine/core/meta/TypeRegistry.h"

// The numbers are written out, so adding or moving an enumerator leaves the values of the others
// unchanged.
enum class CharacterType {
    None = 0,
    Plumber = 1,
    Girl = 2,
    Mario = 3,
    Girl_Plumber = 4,
    Chemist = 5,
    Lumberjack = 6,
    Ninja = 7,
    Homeless = 8,
    Girl_Brunette = 9,
    Murrey = 10,
    SuperPlumber = 11,
    Girl_Retro = 12,
    OldWoman = 13,
    Robber = 14,
    Fireman = 15,
    Cheff = 16,
    Security = 17,
    Clown = 18,
    Potter = 19,
    Harley = 20,
    Joker = 21,
    Buzz = 22,
    Aqua = 23,
    Fallout = 24,
    Pig = 25,
    Farmer = 26,
    Scientist = 27,
    Frau = 28,
    MulattoBath = 29,
    MulattoPark = 30,
    Redhead = 31,
    Assistant = 32,
    Guy_Retro = 33,
    Strawberry = 34,
    Croft = 35,
    Catgirl = 36,
};

// This list is kept by hand beside the enumeration: a new enumerator stays unknown to the registry
// until it gets a Value here. The strings repeat the enumerators' exact spelling, Cheff and Murrey
// included.
ENGINE_REGISTER_TYPE_INLINE(CharacterType) {
    using enum CharacterType;
    r.Name("CharacterType");
    r.Value("None", None).Value("Plumber", Plumber).Value("Girl", Girl).Value("Mario", Mario);
    r.Value("Girl_Plumber", Girl_Plumber).Value("Chemist", Chemist).Value("Lumberjack", Lumberjack);
    r.Value("Ninja", Ninja).Value("Homeless", Homeless).Value("Girl_Brunette", Girl_Brunette);
    r.Value("Murrey", Murrey).Value("SuperPlumber", SuperPlumber).Value("Girl_Retro", Girl_Retro);
    r.Value("OldWoman", OldWoman).Value("Robber", Robber).Value("Fireman", Fireman).Value("Cheff", Cheff);
    r.Value("Security", Security).Value("Clown", Clown).Value("Potter", Potter).Value("Harley", Harley);
    r.Value("Joker", Joker).Value("Buzz", Buzz).Value("Aqua", Aqua).Value("Fallout", Fallout).Value("Pig", Pig);
    r.Value("Farmer", Farmer).Value("Scientist", Scientist).Value("Frau", Frau).Value("MulattoBath", MulattoBath);
    r.Value("MulattoPark", MulattoPark).Value("Redhead", Redhead).Value("Assistant", Assistant);
    r.Value("Guy_Retro", Guy_Retro).Value("Strawberry", Strawberry).Value("Croft", Croft).Value("Catgirl", Catgirl);
}
