/*
 * Gives names to the string keys that sound code hands to the sounds service, so a call site reads
 * as an event and the spelling lives in one place. The keys are grouped in three structs of static
 * constants with no instance data, so nothing has to be constructed. ButtonSound, PopupSound,
 * KeySoundController and ShopSoundsController pass Ui constants straight to Play. Strings typed
 * elsewhere, such as the default list in CollisionSoundController, do not follow a change made
 * here.
 */
#pragma once
// The sound keys the game plays: keys of the sound manager's table, compared character by character.
// They stand as authored, irregular spellings included ("Star_left", "Diging_loop",
// "convertor_full_up"); KeyFlying begins with the Cyrillic letter U+0441, not a Latin c.
namespace Sprocklet::Sounds::AudioKeys {

// Constant names and key text often differ, so search for both before renaming either. A static
// constexpr member is implicitly inline from C++17 on, which lets several source files include
// this header without a separate definition.
struct Level {
    static constexpr const char* Burn = "burn";
    static constexpr const char* ConnectClick = "click_1";
    static constexpr const char* TakeConnector = "pop";
    static constexpr const char* Shower = "shower";
    static constexpr const char* Water = "water";
    static constexpr const char* AcidLiquid = "acid_liquid";
    static constexpr const char* FireLiquid = "fire_liquid";
    static constexpr const char* WasteLiquid = "waste_liquid";
    static constexpr const char* PetrolLiquid = "petrol_liquid";
    static constexpr const char* FoamLiquid = "foam_liquid";
    static constexpr const char* MoneyLiquid = "money_liquid";
    static constexpr const char* Foam = "foam";
    static constexpr const char* Hose = "hose";
    static constexpr const char* WaterDripping = "water_drip";
    // A complete key, not a prefix of another: lose_background_ambience below is a separate sound
    // with its own constant, ResultPopupLose.
    static constexpr const char* UnhappySmilesFly = "lose";
    static constexpr const char* ResultPopupAmbience = "win_background_ambience";
    static constexpr const char* ResultPopupSuccess = "popup_perfect";
    static constexpr const char* ResultPopupLose = "lose_background_ambience";
    static constexpr const char* ResultPopupBonusSuccess = "bonus_win_result_popup";
    // CollisionSoundController spells the same six coin strings as literals in its default
    // soundsList, so a renamed coin key has to be changed there too.
    static constexpr const char* Coin01 = "coin01";
    static constexpr const char* Coin02 = "coin02";
    static constexpr const char* Coin03 = "coin03";
    static constexpr const char* Coin04 = "coin04";
    static constexpr const char* Coin05 = "coin05";
    static constexpr const char* Coin06 = "coin06";
    // The names count from one and the keys from zero: PetMove1 is pet_moving_0 and PetMove4 is
    // pet_moving_3. A key built from the constant's number would be off by one.
    static constexpr const char* PetMove1 = "pet_moving_0";
    static constexpr const char* PetMove2 = "pet_moving_1";
    static constexpr const char* PetMove3 = "pet_moving_2";
    static constexpr const char* PetMove4 = "pet_moving_3";
    static constexpr const char* FirstPetAppearLobby = "pet_icon_respawn";
    static constexpr const char* FirstPetAppearInGame = "pet_ingame_respawn";
    static constexpr const char* PinOpen = "pin_open";
    static constexpr const char* PinCollision = "pin_collision";
    static constexpr const char* Fireworks = "fireworks_loop";
    static constexpr const char* HammersResult = "hammers_collect";
    static constexpr const char* ConverterConnectSuccess = "object_storage_tank_full";
    // The two connect keys around this one start with object_storage_tank, so the converter sounds
    // cannot be found by a shared prefix.
    static constexpr const char* ConverterWorkSuccess = "convertor_full_up";
    static constexpr const char* ConverterConnectFail = "object_storage_tank_bad_connect";
    static constexpr const char* MudBreak = "sand_dirt";
    static constexpr const char* BottleBreak = "glass_break";
    static constexpr const char* ChickenBreak = "chicken_disappear";
    static constexpr const char* ToyDuckScream = "rubber_toy";
    static constexpr const char* HoseCollision = "gofra_collision";
    static constexpr const char* ValveClick = "red_valve";
    static constexpr const char* StarFall = "Star_left";
    static constexpr const char* DiggingSand = "Diging_loop";
    static constexpr const char* ConnectorUnlock = "unlocked_connector";
    static constexpr const char* PetUnlock = "unlocked_pet_neutral";
    static constexpr const char* CharacterUnlock = "unlocked_character_neutral";
    static constexpr const char* BuildingCompleted = "building_completed";
    static constexpr const char* BuilderCloudsShow = "builder_clouds_wind";
    static constexpr const char* BuildingChosen = "building_choose";
    // Here the number in the name and the number in the key agree, padded to two digits:
    // TubeFlow03 is tube_full_up_03.
    static constexpr const char* TubeFlow01 = "tube_full_up_01";
    static constexpr const char* TubeFlow02 = "tube_full_up_02";
    static constexpr const char* TubeFlow03 = "tube_full_up_03";
    static constexpr const char* TubeFlow04 = "tube_full_up_04";
    static constexpr const char* TubeFlow05 = "tube_full_up_05";
};

// Each key here begins with music_, but the rest need not match the constant: IngameBonus is
// music_bonus and Result is music_win_result. The constants are plain strings and carry no
// SoundType.
struct Music {
    static constexpr const char* Gameplay = "music_gameplay";
    static constexpr const char* Builder = "music_builder_city";
    static constexpr const char* Result = "music_win_result";
    static constexpr const char* Meta = "music_meta_features";
    static constexpr const char* Ingame = "music_ingame";
    static constexpr const char* IngameBonus = "music_bonus";
};

// The ui_ prefix appears on the first three keys and on none of the others, so it cannot be used
// to tell interface sounds from level sounds.
struct Ui {
    static constexpr const char* ButtonClick = "ui_button_click";
    static constexpr const char* PopupShow = "ui_popup_show";
    static constexpr const char* PopupHide = "ui_popup_hide";
    static constexpr const char* ResultScreenWinDancing = "result_screen_win_dancing";
    static constexpr const char* PopupConfettiResult = "popup_confetti_result";
    static constexpr const char* ShopObjectRespawn = "shop_object_respawn";
    static constexpr const char* StarMini01 = "star_mini_01";
    static constexpr const char* StarMini02 = "star_mini_02";
    static constexpr const char* StarMini03 = "star_mini_03";
    static constexpr const char* ConfettiDrop = "confetti_drop";
    static constexpr const char* ChestOpen = "chest_open";
    static constexpr const char* ChestRespawnRotate = "chest_respawn_rotate";
    static constexpr const char* ChestBigOpen = "chest_big_open";
    static constexpr const char* UnlockedNewItem = "unlocked_new_item";
    // KeySoundController plays this and the next two constants, one for each key event it listens
    // to.
    static constexpr const char* KeyCollect = "key_get";
    // The first letter is U+0441 (Cyrillic), two bytes in UTF-8: 31 bytes in all.
    static constexpr const char* KeyFlying = "сoins_&_key_flying_add_collect";
    static constexpr const char* KeyTargetBreakFinal = "key_target_break_final";
    static constexpr const char* RouletteEnter = "roulette_enter";
    static constexpr const char* RouletteStart = "roulette_start";
    static constexpr const char* RouletteSectorWin = "roulette_sector_win";
    static constexpr const char* RouletteWinFlyingCollect = "roulette_win_flying_collect";
    static constexpr const char* MoneyFlying = "money_flying";
    static constexpr const char* ShopEnter = "shop_enter";
    static constexpr const char* PowerMeter01 = "power_meter_01";
    static constexpr const char* PowerMeter02 = "power_meter_02";
    static constexpr const char* PowerMeter03 = "power_meter_03";
};

}  // namespace Sprocklet::Sounds::AudioKeys
