/*
 * Keeps the wheel's state in the preferences store and derives the refresh period from one stored
 * start time. TimeLeft and both IsRouletteAvailable forms only read that start, while
 * UpdateTimerStartTime moves it once a period is over. Both of its moves go through
 * SetRouletteStartTime, so the flags for fresh sectors and the free spin rise together with the
 * new start.
 */
#include "meta/Roulette/RouletteService.h"

#include <cmath>

#include "engine/core/base/Log.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "meta/Roulette/IRouletteSettings.h"

namespace Modules::UiKit {

using Prefs = General::HelperClasses::CustomPlayerPrefs;

engine::DateTime RouletteService::RouletteStartTime() {
    return Prefs::GetDateTime(RouletteTime);
}

void RouletteService::SetRouletteStartTime(const engine::DateTime& value) {
    Prefs::SetDateTime(RouletteTime, value, false);
    SetShouldUpdateRewards(true);
    SetIsFreeSpinAvailable(true);
}

bool RouletteService::ShouldUpdateRewards() {
    return Prefs::GetBool(RouletteShouldUpdateRewards);
}

void RouletteService::SetShouldUpdateRewards(bool value) {
    Prefs::SetBool(RouletteShouldUpdateRewards, value, false);
}

bool RouletteService::IsFreeSpinAvailable() {
    return Prefs::GetBool(RouletteFreeSpinAvailability);
}

void RouletteService::SetIsFreeSpinAvailable(bool value) {
    Prefs::SetBool(RouletteFreeSpinAvailability, value, false);
}

int RouletteService::SpinsCount() {
    return Prefs::GetInt(RouletteSpinsCount);
}

void RouletteService::SetSpinsCount(int value) {
    Prefs::SetInt(RouletteSpinsCount, value, false);
}

std::vector<int> RouletteService::SpinsOrder() {
    return Prefs::GetObjectValue<std::vector<int>>(RouletteSpinsOrder);
}

void RouletteService::SetSpinsOrder(const std::vector<int>& value) {
    Prefs::SetObjectValue(RouletteSpinsOrder, value, false);
}

engine::TimeSpan RouletteService::TimeLeft(engine::TimeSpan interval) {
    // With a start at 10:00, an interval of 8 hours and the time now 15:00, this gives -5 h + 8 h
    // = 3 h.
    return (RouletteStartTime() - engine::DateTime::Now()) + interval;
}

bool RouletteService::IsRouletteAvailable(engine::TimeSpan interval) {
    return TimeLeft(interval).TotalSeconds() <= 0;
}

bool RouletteService::IsRouletteAvailable(const std::shared_ptr<FlowKit::IScreenSettings>& settings) {
    auto roulette = std::dynamic_pointer_cast<IRouletteSettings>(settings);
    return roulette && IsRouletteAvailable(roulette->RouletteUpdateInterval());
}

void RouletteService::UpdateTimerStartTime(engine::TimeSpan interval) {
    const engine::DateTime now = engine::DateTime::Now();
    const engine::DateTime start = RouletteStartTime();
    const engine::TimeSpan elapsed = now - start;
    // With nothing stored the start is the earliest date, so a first run also ends up here.
    if (elapsed.Days() >= DaysToUpdateRouletteTimer) {
        SetRouletteStartTime(now);
        return;
    }
    const double intervalSeconds = interval.TotalSeconds();
    // A period of no length never ends: rolling by it would divide by zero.
    if (intervalSeconds <= 0) {
        engine::Log::Error("RouletteService: the refresh interval must be positive; the period is kept.");
        return;
    }
    const double n = std::floor(elapsed.TotalSeconds() / intervalSeconds);
    // Zero means the period still runs, a negative n that the clock stands before the start;
    // storing a start here would grant another free spin.
    if (n <= 0) return;
    // Moving by whole intervals keeps the rhythm: 20 h elapsed at 8 h each gives n = 2, so the
    // start moves 16 h and 4 h of the new period are already gone.
    SetRouletteStartTime(start.AddSeconds(n * intervalSeconds));
}

}  // namespace Modules::UiKit
