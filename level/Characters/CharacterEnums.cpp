/*
 * Gives the type registry a text name for each enumerator listed here: character roles, animation
 * triggers, sound keys, emotions, face parts, effects and flip items. Each block names its enum
 * first and then pairs strings with enumerators; the blocks share no state and do not depend on
 * one another. In a pair the string and the enumerator are separate: the compiler checks that the
 * enumerator exists, never that the text matches it. A new or renamed enumerator therefore needs
 * both halves edited by hand.
 */
#include "level/Characters/CharacterEnums.h"

namespace Sprocklet::Characters {

// No value here means "no role": a CharacterInfo starts out as Plumber, so an entry whose role was
// not set looks like a plumber. CharacterSpawner compares exact values, so GirlRefueling does not
// count as Girl when the goo looks for the character to cover.
ENGINE_REGISTER_TYPE(RoleInLevel) {
    using enum RoleInLevel;
    r.Name("Sprocklet.Characters.RoleInLevel");
    // Role names are not the prefixes of the trigger names. Joining "Chef" to "_Victory_00" gives
    // Chef_Victory_00, which is not registered; the trigger is spelled Cheff_Victory_00. OldWoman
    // and Oldwoman_ differ in the same way.
    r.Value("Plumber", Plumber).Value("Girl", Girl).Value("Goo", Goo).Value("Chef", Chef).Value("OldWoman", OldWoman);
    r.Value("GirlRefueling", GirlRefueling).Value("Security", Security).Value("Thief", Thief);
}

// The `using enum` stays inside each body because several of these enums have a None; opened side
// by side at namespace scope, those names would clash. AnimationStateController holds one of these
// triggers as a field and hands it to its listeners, while the state executor sends them to
// characters.
ENGINE_REGISTER_TYPE(AnimTrigger) {
    using enum AnimTrigger;
    r.Name("Sprocklet.Characters.AnimTrigger");
    // For a single or a random trigger the state executor treats None as "send nothing". In a
    // sequence it makes no such test: a None there is passed on like the rest and takes up its
    // step of time.
    r.Value("None", None)
        .Value("Plumber_Idle_Hold", Plumber_Idle_Hold)
        .Value("Plumber_GoodReaction_HoseConnected", Plumber_GoodReaction_HoseConnected);
    // The split into short statements carries no meaning: they all add to the same `r`, so a
    // statement boundary does not mark a group.
    r.Value("Plumber_GoodReaction_LvlCompleted", Plumber_GoodReaction_LvlCompleted)
        .Value("Plumber_BadReaction_FireDrop", Plumber_BadReaction_FireDrop)
        .Value("Plumber_BadReaction_WaterDrop", Plumber_BadReaction_WaterDrop);
    // The first variant has no number: the names run WaterDrop, WaterDrop_02, WaterDrop_03. Code
    // that builds names by counting from 01 would miss it. Stop belongs to no character prefix
    // although it stands among the plumber's names.
    r.Value("Plumber_BadReaction_WaterDrop_02", Plumber_BadReaction_WaterDrop_02)
        .Value("Plumber_BadReaction_WaterDrop_03", Plumber_BadReaction_WaterDrop_03)
        .Value("Stop", Stop);
    r.Value("Girl_Idle_Bored", Girl_Idle_Bored).Value("Girl_Idle_01", Girl_Idle_01).Value("Girl_Idle_02", Girl_Idle_02);
    r.Value("Girl_Idle_Hot", Girl_Idle_Hot)
        .Value("Girl_Idle_Kiss", Girl_Idle_Kiss)
        .Value("Girl_GoodReaction_Clap", Girl_GoodReaction_Clap);
    r.Value("Girl_GoodReaction_Dancing_01", Girl_GoodReaction_Dancing_01)
        .Value("Girl_GoodReaction_Dancing_02", Girl_GoodReaction_Dancing_02)
        .Value("Girl_GoodReaction_Washing_01", Girl_GoodReaction_Washing_01);
    r.Value("Girl_BadReaction_Angry_01", Girl_BadReaction_Angry_01)
        .Value("Girl_BadReaction_Angry_02", Girl_BadReaction_Angry_02)
        .Value("Girl_BadReaction_Angry_03", Girl_BadReaction_Angry_03);
    r.Value("Girl_BadReaction_Fear_01", Girl_BadReaction_Fear_01)
        .Value("Girl_BadReaction_Fear_02", Girl_BadReaction_Fear_02)
        .Value("Girl_BadReaction_Fire_01", Girl_BadReaction_Fire_01);
    r.Value("Girl_BadReaction_Sad_01", Girl_BadReaction_Sad_01)
        .Value("Girl_BadReaction_Sad_02", Girl_BadReaction_Sad_02)
        .Value("Girl_BadReaction_Wait_01", Girl_BadReaction_Wait_01);
    // Numbered girl triggers start at 01, the Oldwoman ones at 00, so the first variant of a
    // reaction cannot be assumed to have the same suffix for every character.
    r.Value("Girl_BadReaction_Wait_02", Girl_BadReaction_Wait_02)
        .Value("Security_Idle_Sleeping", Security_Idle_Sleeping)
        .Value("Oldwoman_Idle_00", Oldwoman_Idle_00);
    r.Value("Oldwoman_Idle_01", Oldwoman_Idle_01)
        .Value("Oldwoman_Idle_02", Oldwoman_Idle_02)
        .Value("Oldwoman_TookGoffer_00", Oldwoman_TookGoffer_00);
    r.Value("Oldwoman_TookGoffer_01", Oldwoman_TookGoffer_01)
        .Value("Oldwoman_GofferConnected_00", Oldwoman_GofferConnected_00)
        .Value("Oldwoman_GofferConnected_01", Oldwoman_GofferConnected_01);
    // Victory and Lose have no number for Oldwoman but do for Retro, so a missing suffix is part
    // of the name and must be kept in a lookup.
    r.Value("Oldwoman_Victory", Oldwoman_Victory)
        .Value("Oldwoman_Lose", Oldwoman_Lose)
        .Value("Retro_Idle_00", Retro_Idle_00);
    r.Value("Retro_Idle_01", Retro_Idle_01)
        .Value("Retro_Idle_02", Retro_Idle_02)
        .Value("Retro_TookGoffer_00", Retro_TookGoffer_00);
    r.Value("Retro_GofferConnected_00", Retro_GofferConnected_00)
        .Value("Retro_Victory_00", Retro_Victory_00)
        .Value("Retro_Victory_01", Retro_Victory_01);
    r.Value("Retro_Lose_00", Retro_Lose_00).Value("Cheff_idle_00", Cheff_idle_00).Value("Cheff_idle_01", Cheff_idle_01);
    // GofferConnect here, GofferConnected for the other characters that have this reaction. The
    // string and the enumerator agree, so a lookup by name must use this shorter form.
    r.Value("Cheff_TookGoffer_00", Cheff_TookGoffer_00)
        .Value("Cheff_GofferConnect_00", Cheff_GofferConnect_00)
        .Value("Cheff_Victory_00", Cheff_Victory_00);
    r.Value("Cheff_Lose_00", Cheff_Lose_00).Value("Cheff_Lose_01", Cheff_Lose_01).Value("Cheff_Lose_02", Cheff_Lose_02);
    r.Value("Robber_Laughter_00", Robber_Laughter_00)
        .Value("Robber_Idle_00", Robber_Idle_00)
        .Value("Robber_Idle_01", Robber_Idle_01);
    r.Value("Robber_TookGoffer_00", Robber_TookGoffer_00)
        .Value("Robber_GofferConnected_00", Robber_GofferConnected_00)
        .Value("Robber_Victory_00", Robber_Victory_00);
    // From here on the order no longer follows the characters: a girl and a security trigger come
    // between the robber and the pig. Search by prefix to find all triggers of one character.
    r.Value("Robber_Lose_00", Robber_Lose_00)
        .Value("Girl_BadReaction_Disgust_01", Girl_BadReaction_Disgust_01)
        .Value("Security_Lose_Panic", Security_Lose_Panic);
    r.Value("Pig_Idle_00", Pig_Idle_00).Value("Pig_Victory_00", Pig_Victory_00).Value("Pig_Lose_00", Pig_Lose_00);
    r.Value("Farmer_Idle_00", Farmer_Idle_00)
        .Value("Farmer_Idle_01", Farmer_Idle_01)
        .Value("Farmer_Idle_02", Farmer_Idle_02);
    r.Value("Farmer_TookGoffer_00", Farmer_TookGoffer_00)
        .Value("Farmer_TookGoffer_01", Farmer_TookGoffer_01)
        .Value("Farmer_GofferConnected_00", Farmer_GofferConnected_00);
    r.Value("Farmer_GofferConnected_01", Farmer_GofferConnected_01)
        .Value("Farmer_Victory_00", Farmer_Victory_00)
        .Value("Farmer_Victory_01", Farmer_Victory_01);
    r.Value("Farmer_Lose", Farmer_Lose)
        .Value("Scientist_Idle_00", Scientist_Idle_00)
        .Value("Scientist_Idle_01", Scientist_Idle_01);
    r.Value("Scientist_Idle_02", Scientist_Idle_02)
        .Value("Scientist_TookGoffer_00", Scientist_TookGoffer_00)
        .Value("Scientist_GofferConnected_00", Scientist_GofferConnected_00);
    r.Value("Scientist_Victory_00", Scientist_Victory_00)
        .Value("Scientist_Victory_01", Scientist_Victory_01)
        .Value("Scientist_Lose_00", Scientist_Lose_00);
    r.Value("Plumber_Lobby_Idle_00", Plumber_Lobby_Idle_00)
        .Value("Retro_LevelStart_00", Retro_LevelStart_00)
        .Value("Scientist_LevelStart_00", Scientist_LevelStart_00);
    r.Value("Assistant_LevelStart_00", Assistant_LevelStart_00)
        .Value("Farmer_LevelStart_00", Farmer_LevelStart_00)
        .Value("Frau_LevelStart_00", Frau_LevelStart_00);
    r.Value("Cheff_idle_Sad_02", Cheff_idle_Sad_02)
        .Value("Retro_GofferConnected_01", Retro_GofferConnected_01)
        .Value("Scientist_GofferConnected_01", Scientist_GofferConnected_01);
    // Later variants stand far from their first ones: the _00 partners of these two GofferConnect
    // names are registered well above.
    r.Value("Cheff_GofferConnect_01", Cheff_GofferConnect_01)
        .Value("Robber_GofferConnected_01", Robber_GofferConnected_01)
        .Value("AfroGirl_Victory_00", AfroGirl_Victory_00);
    r.Value("Strawberry_Bath_Victory_00", Strawberry_Bath_Victory_00)
        .Value("Redhead_Victory_00", Redhead_Victory_00)
        .Value("AfroGirl_Park_Victory_00", AfroGirl_Park_Victory_00);
    // RetroGuy_Victory_00 and Retro_Victory_00 are two different triggers, as are the two
    // LevelStart_00 names. A test for the prefix "Retro" matches both families; "Retro_" with the
    // underscore tells them apart.
    r.Value("RetroGuy_Victory_00", RetroGuy_Victory_00)
        .Value("Assistant_Victory_00", Assistant_Victory_00)
        .Value("Plumber_LevelStart_00", Plumber_LevelStart_00);
    r.Value("Plumber_Victory_00", Plumber_Victory_00)
        .Value("Plumber_Victory_01", Plumber_Victory_01)
        .Value("Plumber_Victory_02", Plumber_Victory_02);
    r.Value("Robber_Victory_01", Robber_Victory_01)
        .Value("Robber_Victory_02", Robber_Victory_02)
        .Value("Plumber_TookGoffer_00", Plumber_TookGoffer_00);
    r.Value("Girl_Idle_Wait_03", Girl_Idle_Wait_03)
        .Value("RetroGuy_LevelStart_00", RetroGuy_LevelStart_00)
        .Value("Plumber_Pet_00", Plumber_Pet_00);
}

// The state executor turns a key into text with EnumName, and that text is what it plays and what
// it remembers to avoid repeating a line. Names must therefore differ from one another, or two
// lines would count as the same one.
ENGINE_REGISTER_TYPE(StateSoundKeys) {
    using enum StateSoundKeys;
    r.Name("Sprocklet.Characters.StateSoundKeys");
    // None stands for "no line": with it as the main sound the executor returns before it asks for
    // the sound service, and a follow-up sound is dropped as well.
    r.Value("None", None).Value("plumber_fire", plumber_fire).Value("plumber_happy01", plumber_happy01);
    r.Value("plumber_happy02", plumber_happy02)
        .Value("plumber_fear01", plumber_fear01)
        .Value("plumber_fear02", plumber_fear02);
    r.Value("plumber_cry01", plumber_cry01).Value("plumber_cry02", plumber_cry02).Value("girl_happy01", girl_happy01);
    r.Value("girl_happy02", girl_happy02).Value("girl_happy03", girl_happy03).Value("girl_angry01", girl_angry01);
    r.Value("girl_angry02", girl_angry02).Value("girl_angry03", girl_angry03).Value("girl_fear01", girl_fear01);
    r.Value("girl_fear02", girl_fear02).Value("girl_fear03", girl_fear03).Value("girl_cry01", girl_cry01);
    r.Value("girl_cry02", girl_cry02).Value("girl_cry03", girl_cry03).Value("girl_in_shower01", girl_in_shower01);
    r.Value("girl_in_shower02", girl_in_shower02)
        .Value("girl_fire", girl_fire)
        .Value("transform_to_jelly", transform_to_jelly);
    r.Value("garbage_on_a_girl", garbage_on_a_girl)
        .Value("granny_idle_01", granny_idle_01)
        .Value("granny_idle_02", granny_idle_02);
    r.Value("granny_idle_03", granny_idle_03)
        .Value("granny_in_fire_lose", granny_in_fire_lose)
        .Value("granny_happy_win_01", granny_happy_win_01);
    r.Value("granny_happy_win_02", granny_happy_win_02)
        .Value("BBQ_idle_01", BBQ_idle_01)
        .Value("BBQ_idle_02", BBQ_idle_02);
    // Letter case is part of the name: these keys have an upper-case BBQ while most others are all
    // lower case, and string comparison in C++ tells the two apart.
    r.Value("BBQ_idle_03", BBQ_idle_03).Value("BBQ_angry_lose", BBQ_angry_lose).Value("BBQ_smell_win", BBQ_smell_win);
    r.Value("BBQ_happy_win", BBQ_happy_win)
        .Value("female_angry_01", female_angry_01)
        .Value("female_angry_02", female_angry_02);
    // The girl_ and female_ families are separate keys with different number styles: girl_angry03
    // has no underscore before its number, female_angry_03 has one.
    r.Value("female_angry_03", female_angry_03)
        .Value("girl_auto_refueling_explosion", girl_auto_refueling_explosion)
        .Value("female_happy_01", female_happy_01);
    r.Value("female_happy_02", female_happy_02)
        .Value("female_happy_03", female_happy_03)
        .Value("robber_start_level_01", robber_start_level_01);
    r.Value("robber_start_level_02", robber_start_level_02)
        .Value("security_idle_01", security_idle_01)
        .Value("security_idle_02", security_idle_02);
    r.Value("security_idle_03", security_idle_03)
        .Value("security_alarm_lose", security_alarm_lose)
        .Value("coins_money_spread_on", coins_money_spread_on);
    r.Value("female_cry_in_shower", female_cry_in_shower)
        .Value("female_afro_sad_in_shower", female_afro_sad_in_shower)
        .Value("male_anger_in_shower", male_anger_in_shower);
    r.Value("granny_scream", granny_scream)
        .Value("female_cry_kitchen", female_cry_kitchen)
        .Value("male_BBQ_sad", male_BBQ_sad);
    r.Value("female_BBQ_anger", female_BBQ_anger)
        .Value("female_mumble_gas_station", female_mumble_gas_station)
        .Value("male_joy_rocknroll", male_joy_rocknroll);
    r.Value("male_scientist_scared", male_scientist_scared)
        .Value("male_afro_scientist_anger", male_afro_scientist_anger)
        .Value("male_farmer_cry", male_farmer_cry);
    r.Value("male_farmer_anger", male_farmer_anger)
        .Value("win_client_male_1", win_client_male_1)
        .Value("win_client_male_2", win_client_male_2);
    // The win_client names count with a single digit, 1 to 3, and not with 01 to 03.
    r.Value("win_client_male_3", win_client_male_3)
        .Value("win_client_female_1", win_client_female_1)
        .Value("win_client_female_2", win_client_female_2);
    r.Value("win_client_female_3", win_client_female_3).Value("win_piggy", win_piggy).Value("hmm", hmm);
}

// An emotion is the key of both dictionaries in CharacterEmotionsSettings, one for still textures
// and one for animated parts, so the same value selects a face's stills and its animations.
ENGINE_REGISTER_TYPE(EmotionType) {
    using enum EmotionType;
    r.Name("Sprocklet.Characters.EmotionType");
    // None is an ordinary argument for the state executor: unlike an empty trigger, it is still
    // passed to SetCharacterEmotion.
    r.Value("None", None).Value("Norm1", Norm1).Value("Norm2", Norm2);
    r.Value("Norm3", Norm3).Value("Happy1", Happy1).Value("Happy2", Happy2);
    r.Value("Happy3", Happy3).Value("Impatience1", Impatience1).Value("Impatience2", Impatience2);
    // Wonder has two variants where the other numbered emotions have three, so a variant number
    // picked from 1 to 3 does not fit every family.
    r.Value("Impatience3", Impatience3).Value("Wonder1", Wonder1).Value("Wonder2", Wonder2);
    r.Value("Fear1", Fear1).Value("Fear2", Fear2).Value("Fear3", Fear3);
    r.Value("Angry1", Angry1).Value("Angry2", Angry2).Value("Angry3", Angry3);
    r.Value("Lose1", Lose1).Value("Lose2", Lose2).Value("Lose3", Lose3);
    r.Value("Gasoline_Explosion", Gasoline_Explosion).Value("Sleep", Sleep).Value("Disgust", Disgust);
}

// The parts are the keys that lead from a setting to the renderers it is painted on. Pupil, eyelid
// and eyeball have textures of their own in the settings but no value here; Eyes is the only eye
// part.
ENGINE_REGISTER_TYPE(CharacterEmotionObjectType) {
    using enum CharacterEmotionObjectType;
    r.Name("Sprocklet.Characters.CharacterEmotionObjectType");
    r.Value("None", None).Value("Eyes", Eyes).Value("Mouth", Mouth).Value("Brows", Brows);
}

ENGINE_REGISTER_TYPE(CharacterEffectType) {
    r.Name("Sprocklet.Characters.CharacterEffectType").Value("None", CharacterEffectType::None);
    r.Value("Exit", CharacterEffectType::Exit);
}

}  // namespace Sprocklet::Characters

// The enum is global, so it is registered after the namespace closes and its name has no
// "Sprocklet.Characters." prefix; a lookup by type name must leave the prefix out.
ENGINE_REGISTER_TYPE(SpecialFlipItem) {
    using enum SpecialFlipItem;
    r.Name("SpecialFlipItem")
        .Value("None", None)
        .Value("GasStationCar", GasStationCar)
        .Value("TeslaConverter", TeslaConverter);
}
