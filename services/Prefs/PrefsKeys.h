/*
 * Groups the key texts by feature in nested structs, with constants for fixed keys and static
 * functions for those that depend on a trophy or an item type. The grouping exists in C++ alone: a
 * text carries no struct name, so the keys share one flat space and each must differ from those of
 * the other groups. Value types and defaults are not recorded here; they are chosen where a key is
 * read, as RewardItemsController does with 0 for a cursor and -1 for a reservation.
 */
#pragma once
// The storage keys of the player state, and the builders of per-type and per-trophy keys.
// The texts are stored data: never change one.
#include <string>

#include "services/Inventory/InventoryItemType.h"
#include "services/Trophies/TrophyType.h"

namespace Vexo::Constants {

struct PrefsKeys {
    // The constants are char pointers, so == between two of them compares addresses, not text.
    // IPrefsService takes std::string, and the conversion happens at each call.
    static constexpr const char* CurrentLevel = "current_level";
    static constexpr const char* MatchesPlayed = "matches_played";
    static constexpr const char* MoneyAmount = "money_amount";
    static constexpr const char* StarsAmount = "stars_amount";
    static constexpr const char* KeysAmount = "keys_amount";
    static constexpr const char* HammersAmount = "hammers_amount";
    static constexpr const char* ShopGenerationIndex = "shop_generation_index";
    static constexpr const char* WasValveTutorialCompleted = "was_valve_tutorial_completed";
    static constexpr const char* WasBuilderTutorialCompleted = "was_builder_tutorial_completed";
    static constexpr const char* WasDecorTutorialCompleted = "was_decor_tutorial_completed";
    static constexpr const char* WasPinTutorialCompleted = "was_pin_tutorial_completed";
    static constexpr const char* WasSandTutorialCompleted = "was_sand_tutorial_completed";
    // Only the constant's name ends in Key; the stored text does not.
    static constexpr const char* WasFirstSegmentCompletedKey = "was_first_segment_completed";
    // The stored text contains "game" and the constant's name does not, so search for both when
    // tracing this flag.
    static constexpr const char* IsFirstVisit = "is_first_game_visit";
    static constexpr const char* WasChestRoomShowed = "was_chest_room_showed";
    static constexpr const char* WereNotificationsCreated = "were_notifications_created";
    // The spelling "appiaring" is part of the stored text here and in the next key. Changing it
    // would make flags already saved read as absent.
    static constexpr const char* IsFirstPetAppiaringInLobby = "is_first_pet_appiaring_in_lobby";
    static constexpr const char* IsFirstPetAppiaringInGame = "is_first_pet_appiaring_in_game";
    static constexpr const char* WasMenuAnimationShown = "was_menu_animation_shown";
    static constexpr const char* FirstLaunchTimestamp = "first_launch_timestamp";
    static constexpr const char* PowerMeterGenerationIndex = "power_meter_generation_index";

    // "plumber_skin" and "current_plumber_skin" are separate entries, so writing one leaves the
    // other untouched.
    struct Upgrade {
        static constexpr const char* PlumberSkin = "plumber_skin";
        static constexpr const char* ConnectorSkin = "connector_skin";
        static constexpr const char* PetSkin = "pet_skin";
        static constexpr const char* CurrentUpgrade = "current_upgrade";
        static constexpr const char* CurrentPlumberSkin = "current_plumber_skin";
    };

    // Each text serves twice: GetKey returns it as it is, and GetTrophyInLobbyKey uses it as the
    // stem of the "_in_lobby" key. A new trophy needs a constant here and a case in GetKey.
    struct Trophy {
        static constexpr const char* BonusKitchen = "bonus_kitchen";
        static constexpr const char* BonusPirates = "bonus_pirates";
        static constexpr const char* BossPhone = "boss_phone";
        static constexpr const char* BossDiamond = "boss_diamond";
        static constexpr const char* BossSafe = "boss_safe";

        // The trophy's level key; None or any other value raises an argument-out-of-range error.
        static std::string GetKey(Sprocklet::Trophies::TrophyType trophyType);
        // The key of the level already shown on the lobby shelf.
        static std::string GetTrophyInLobbyKey(Sprocklet::Trophies::TrophyType trophyType);
    };

    struct Sounds {
        static constexpr const char* SoundEnabled = "sound_enabled";
        static constexpr const char* MusicEnabled = "music_enabled";
    };

    struct Inventory {
        static constexpr const char* Items = "inventory_items";
        // Where an unreadable "inventory_items" text is kept before the list starts again; later
        // backups of other texts take "_2", "_3", ... so none overwrites an earlier one.
        static constexpr const char* ItemsBackup = "inventory_items_backup";
    };

    struct Chests {
        static constexpr const char* BestPrizeIndex = "best_prize_index";
        static constexpr const char* SingleChestRewardIndex = "single_chest_reward_index";
        // The stored text has the words in another order than the constant's name.
        static constexpr const char* CurrentListIndex = "current_index_list";
    };

    struct Lobby {
        static constexpr const char* LobbyUnlockWelcomePanelLatestShowLevel =
            "lobby_unlock_welcome_panel_latest_show_level";
    };

    struct RateUs {
        static constexpr const char* WasRated = "was_rated";
        static constexpr const char* WasRateUsShown = "was_rate_us_shown";
    };

    struct Shop {
        // One key without an item type in it, unlike the keys of the builder below, which differ
        // per type.
        static constexpr const char* ItemTypeIndex = "three_items_shop_type_index";

        // "reward_" + the lower-cased type name + "_index".
        static std::string GetRewardItemIndexKey(Vexo::Services::InventoryItemType itemType);
    };

    // RewardItemsController keeps its reserved gift under the per-type key, and the gift progress
    // and the position in the gift sequence under the two fixed keys.
    struct Result {
        // "special_reward_" + the lower-cased type name + "_index".
        static std::string GetSpecialRewardItemIndexKey(Vexo::Services::InventoryItemType itemType);
        // Returns a new string, unlike the constants, so a pointer taken with c_str() from the
        // unnamed result is dead after the full expression.
        static std::string GetSpecialRewardProgress() { return "special_reward_progress"; }
        // The per-type builder would give this same text for an item type whose lower-cased name
        // is "progress", so no such type may be added.
        static std::string GetSpecialRewardProgressIndex() { return "special_reward_progress_index"; }
    };

    struct Roulette {
        // The constant speaks of a spin and the stored text of a show; WasRouletteShown below is a
        // different entry.
        static constexpr const char* IsFirstRouletteSpin = "is_first_roulette_show";
        static constexpr const char* WasRouletteShown = "was_roulette_shown";
        static constexpr const char* StartTimeKeyPostfix = "start_time_key_postfix";
        static constexpr const char* FinishTimeKeyPostfix = "finish_time_key_postfix";
        static constexpr const char* IsRouletteRefreshed = "is_roulette_refreshed";
        static constexpr const char* LastSpinRouletteReward = "last_spin_roulette_reward";
        static constexpr const char* RouletteTimer = "roulette_timer";
        static constexpr const char* WasRefreshedRouletteShowed = "was_refreshed_roulette_showed";
    };

    struct Themes {
        static constexpr const char* CurrentThemeType = "current_theme_type";
    };

    struct Builder {
        static constexpr const char* WasBuilderShown = "was_builder_shown";
    };
};

}  // namespace Vexo::Constants
