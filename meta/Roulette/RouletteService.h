#pragma once
// The roulette's stored state and its refresh periods. A period starts at RouletteStartTime and lasts
// the settings' interval; every new start grants one free spin and asks for fresh sectors. All values
// live in the preferences store and are written without an immediate save.
#include <memory>
#include <vector>

#include "engine/core/text/DateTime.h"
#include "engine/core/text/TimeSpan.h"
#include "ui/FlowKit/IScreenSettings.h"

namespace Modules::UiKit {

class RouletteService {
public:
    static constexpr const char* RouletteTime = "roulette_time";
    static constexpr const char* RouletteShouldUpdateRewards = "should_update_rewards";
    static constexpr const char* RouletteFreeSpinAvailability = "roulette_free_spin";
    static constexpr const char* RouletteSpinsCount = "spins_count";
    static constexpr const char* RouletteSpinsOrder = "spins_order";
    // After this many days away the period restarts now instead of rolling forward.
    static constexpr int DaysToUpdateRouletteTimer = 7;

    // The earliest date when nothing (or unreadable text) is stored.
    static engine::DateTime RouletteStartTime();
    // Also sets ShouldUpdateRewards and IsFreeSpinAvailable.
    static void SetRouletteStartTime(const engine::DateTime& value);
    static bool ShouldUpdateRewards();
    static void SetShouldUpdateRewards(bool value);
    static bool IsFreeSpinAvailable();
    static void SetIsFreeSpinAvailable(bool value);
    static int SpinsCount();
    static void SetSpinsCount(int value);
    static std::vector<int> SpinsOrder();
    static void SetSpinsOrder(const std::vector<int>& value);

    // Negative once the period is over.
    static engine::TimeSpan TimeLeft(engine::TimeSpan interval);
    static bool IsRouletteAvailable(engine::TimeSpan interval);
    // False for no settings or settings of another screen.
    static bool IsRouletteAvailable(const std::shared_ptr<FlowKit::IScreenSettings>& settings);
    // Moves the start forward by whole intervals, or to now after DaysToUpdateRouletteTimer days.
    static void UpdateTimerStartTime(engine::TimeSpan interval);
};

}  // namespace Modules::UiKit
