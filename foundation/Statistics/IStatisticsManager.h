#pragma once
// The settings switches, progress counters and country code every subsystem reads, kept in the
// preferences store.
#include <string>

#include "engine/core/meta/Event.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::General {

class IStatisticsManager {
public:
    virtual ~IStatisticsManager() = default;

    // Raised with the new level number when it changes.
    engine::Event<int> OnCurrentLevelChanged;

    virtual bool IsVibrationEnabled() const = 0;
    virtual void SetIsVibrationEnabled(bool value) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetIsMusicEnabled(bool value) = 0;
    virtual bool IsSoundEnabled() const = 0;
    virtual void SetIsSoundEnabled(bool value) = 0;
    virtual int CurrentLevelNumber() const = 0;
    virtual void SetCurrentLevelNumber(int value) = 0;
    virtual int CurrentKeysCount() const = 0;
    virtual void SetCurrentKeysCount(int value) = 0;
    virtual int CurrentStarsCount() const = 0;
    virtual void SetCurrentStarsCount(int value) = 0;
    virtual int SoftCurrency() const = 0;
    virtual void SetSoftCurrency(int value) = 0;
    virtual std::string CountryCode() const = 0;
    virtual void SetCountryCode(const std::string& value) = 0;
    virtual bool IsLocatedInChina() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IStatisticsManager) {
    r.Name("Modules.General.IStatisticsManager").AsInterface();
}

}  // namespace Modules::General
