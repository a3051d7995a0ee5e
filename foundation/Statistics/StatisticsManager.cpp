/*
 * Maps each switch, counter and the country code to its own key in CustomPlayerPrefs. Switches and
 * the country code are written on every set, while counters are first compared with the stored
 * value. The setters leave out the immediate-save flag, so they do not flush the store themselves.
 * Only a change of the level number raises an event.
 */
#include "foundation/Statistics/StatisticsManager.h"

#include "foundation/Storage/CustomPlayerPrefs.h"

namespace Modules::General {

using HelperClasses::CustomPlayerPrefs;

ENGINE_REGISTER_TYPE(StatisticsManager) {
    r.Name("Modules.General.StatisticsManager").Interface<IStatisticsManager>().StartUp<IStatisticsManager>(-10);
}

namespace {
// Counters are written only when they change, so an untouched counter never creates its key.
void SetIfChanged(const char* key, int defaultValue, int value) {
    // With no key and a default of 0, setting 0 writes nothing and setting 3 creates the key;
    // setting 0 after that is written, because it differs from 3.
    if (CustomPlayerPrefs::GetInt(key, defaultValue) != value) CustomPlayerPrefs::SetInt(key, value);
}
}  // namespace

bool StatisticsManager::IsVibrationEnabled() const {
    // A missing key reads as the default, so vibration is on until it is switched off.
    return CustomPlayerPrefs::GetBool(SettingsVibrationState, IsVibrationEnabledByDefault);
}
void StatisticsManager::SetIsVibrationEnabled(bool value) {
    CustomPlayerPrefs::SetBool(SettingsVibrationState, value);
}
bool StatisticsManager::IsMusicEnabled() const {
    return CustomPlayerPrefs::GetBool(SettingsMusicState, IsMusicEnabledByDefault);
}
void StatisticsManager::SetIsMusicEnabled(bool value) {
    CustomPlayerPrefs::SetBool(SettingsMusicState, value);
}
bool StatisticsManager::IsSoundEnabled() const {
    return CustomPlayerPrefs::GetBool(SettingsSoundState, IsSoundEnabledByDefault);
}
void StatisticsManager::SetIsSoundEnabled(bool value) {
    CustomPlayerPrefs::SetBool(SettingsSoundState, value);
}

int StatisticsManager::CurrentLevelNumber() const {
    return CustomPlayerPrefs::GetInt(CurrentLevelNumberKey, CurrentLevelNumberByDefault);
}
void StatisticsManager::SetCurrentLevelNumber(int value) {
    // On a fresh store the level reads as 1, so setting 1 neither creates the key nor raises the
    // event.
    if (value == CurrentLevelNumber()) return;
    CustomPlayerPrefs::SetInt(CurrentLevelNumberKey, value);
    // Raised after the write, so a handler that calls CurrentLevelNumber() already sees the new
    // value.
    OnCurrentLevelChanged.Raise(value);
}

int StatisticsManager::CurrentKeysCount() const {
    return CustomPlayerPrefs::GetInt(CurrentKeysCountKey, CurrentKeysCountByDefault);
}
void StatisticsManager::SetCurrentKeysCount(int value) {
    SetIfChanged(CurrentKeysCountKey, CurrentKeysCountByDefault, value);
}
int StatisticsManager::CurrentStarsCount() const {
    return CustomPlayerPrefs::GetInt(CurrentStarsCountKey, CurrentStarsCountByDefault);
}
void StatisticsManager::SetCurrentStarsCount(int value) {
    SetIfChanged(CurrentStarsCountKey, CurrentStarsCountByDefault, value);
}
int StatisticsManager::SoftCurrency() const {
    return CustomPlayerPrefs::GetInt(SoftCurrencyKey, SoftCurrencyDefault);
}
void StatisticsManager::SetSoftCurrency(int value) {
    SetIfChanged(SoftCurrencyKey, SoftCurrencyDefault, value);
}

std::string StatisticsManager::CountryCode() const {
    // No default is passed, so a missing key reads as DEFAULT_STRING.
    return CustomPlayerPrefs::GetString(CountryCodeKey);
}
void StatisticsManager::SetCountryCode(const std::string& value) {
    CustomPlayerPrefs::SetString(CountryCodeKey, value);
}

bool StatisticsManager::IsLocatedInChina() const {
    // Exactly "ch", letter case included.
    return CountryCode() == ChinaCountryCode;
}

}  // namespace Modules::General
