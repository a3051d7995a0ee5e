#pragma once
// The tests' statistics manager (the foundation's IStatisticsManager), held in memory: the three
// switches, the level and the mirrored keys and coins as the test sets or the code under test writes
// them (`keys` and `softCurrency` stay empty until written; they read as 0 then).
#include <optional>
#include <string>

#include "foundation/Statistics/IStatisticsManager.h"

namespace testsupport {

class FakeStatistics : public Modules::General::IStatisticsManager {
public:
    bool vibration = true, music = true, sound = true;
    int level = 1;
    std::optional<int> keys, softCurrency;

    bool IsVibrationEnabled() const override { return vibration; }
    void SetIsVibrationEnabled(bool value) override { vibration = value; }
    bool IsMusicEnabled() const override { return music; }
    void SetIsMusicEnabled(bool value) override { music = value; }
    bool IsSoundEnabled() const override { return sound; }
    void SetIsSoundEnabled(bool value) override { sound = value; }
    int CurrentLevelNumber() const override { return level; }
    void SetCurrentLevelNumber(int value) override { level = value; }
    int CurrentKeysCount() const override { return keys.value_or(0); }
    void SetCurrentKeysCount(int value) override { keys = value; }
    int CurrentStarsCount() const override { return 0; }
    void SetCurrentStarsCount(int) override {}
    int SoftCurrency() const override { return softCurrency.value_or(0); }
    void SetSoftCurrency(int value) override { softCurrency = value; }
    std::string CountryCode() const override { return {}; }
    void SetCountryCode(const std::string&) override {}
    bool IsLocatedInChina() const override { return false; }
};

ENGINE_REGISTER_TYPE_INLINE(FakeStatistics) {
    r.Name("TestSupport.FakeStatistics").Interface<Modules::General::IStatisticsManager>();
}

}  // namespace testsupport
