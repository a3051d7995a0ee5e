/*
 * Holds plain settings objects that start out filled with built-in values, so they can be read
 * before anything is assigned. The popup data compares two versions to choose between the ATT and
 * the GDPR popup. The sampling data pairs a drop percentage with a list of event names, and a map
 * keeps one such pair per module name.
 */
#pragma once
// The A/B-test data objects with their built-in defaults (nothing fetches remote data here).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Versioning/ExtendedVersion.h"

namespace Modules::General::Abstraction {

class IAbTestData {
public:
    virtual ~IAbTestData() = default;
};

class IAdvertisingAbTestData : public IAbTestData {};

class RemoteAvailabilityAbTestData : public IAbTestData {
public:
    bool IsApplicationEnabled = true;
};

class AbTestPopupData : public IAbTestData {
public:
    static constexpr const char* DefaultTargetIosVersion = "14.5";
    static constexpr const char* DefaultCurrentIosVersion = "1.0";

    std::string AttPopupTargetIosVersion() const { return targetIosVersion.StringRepresentation(); }
    // Text that is not a version keeps the current target, with an error log.
    void SetAttPopupTargetIosVersion(const std::string& value);
    // Equality counts as reached: with target 14.5, a current version of 14.5 selects ATT and 14.4
    // selects GDPR.
    bool IsShowAttPopup() const { return CurrentIosVersion() >= targetIosVersion; }
    bool IsShowGdprPopup() const { return CurrentIosVersion() < targetIosVersion; }
    const ExtendedVersion& CurrentIosVersion() const;
    void SetCurrentIosVersion(ExtendedVersion version) { currentIosVersion = std::move(version); }

private:
    ExtendedVersion targetIosVersion{DefaultTargetIosVersion};
    // Empty until a version is stored; mutable lets the const getter fill it.
    mutable std::optional<ExtendedVersion> currentIosVersion;
};

class SamplingAbTestData : public IAbTestData {
public:
    static const std::vector<std::string>& DefaultSamplingDropEvents();

    int SamplingDropPercent = 95;
    // Each object copies the shared list, so editing one leaves the defaults intact.
    std::vector<std::string> SamplingDropEvents = DefaultSamplingDropEvents();
};

class ModulesSamplingAbTestData : public IAbTestData {
public:
    ModulesSamplingAbTestData();

    bool IsSamplingMigrationAllowed = false;
    // Reading with operator[] inserts a default entry (95 percent) for an absent module; use find
    // to test for presence.
    std::map<std::string, SamplingAbTestData> SamplingTestDataPerModule;
};

ENGINE_REGISTER_TYPE_INLINE(IAbTestData) {
    r.Name("Modules.General.Abstraction.IAbTestData").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IAdvertisingAbTestData) {
    r.Name("Modules.General.Abstraction.IAdvertisingAbTestData").AsInterface().Interface<IAbTestData>();
}
ENGINE_DECLARE_TYPE(RemoteAvailabilityAbTestData);

}  // namespace Modules::General::Abstraction
