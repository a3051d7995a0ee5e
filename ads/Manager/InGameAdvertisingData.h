/*
 * Separates the reading of ad settings from where they are kept. Callers use the interface's
 * getters, and two records implement it: one whose setters are empty, so its values come from its
 * initializers or from writes to its registered fields, and one whose setters store what they are
 * given. Code that sets a value through the interface therefore cannot assume that a later read
 * returns it.
 */
#pragma once
// The in-game ad settings the manager reads (switches, minimum levels, delays), the game's asset that
// carries them, and the framework's plain default record.
#include <map>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Abstraction/AbTestData.h"
#include "foundation/Abstraction/AdEnums.h"

namespace Modules::Advertising {

using General::Abstraction::AdModule;

// Every getter is paired with a setter and all are pure, so an implementation has to define both,
// even if the setter does nothing. A setting added here must be added to both records below.
class IInGameAdvertisingAbTestData : public General::Abstraction::IAdvertisingAbTestData {
public:
    // Returned by value, so changing the result does not change the record. Each call gives a
    // separate map: keep the result in a variable before using find or iterating, since iterators
    // from two calls must not be compared.
    virtual std::map<AdModule, float> advertisingAvailabilityEventInfo() const = 0;
    // Takes the complete map; where the setter stores it, modules left out of the new map lose
    // their earlier entries.
    virtual void set_advertisingAvailabilityEventInfo(const std::map<AdModule, float>& value) = 0;
    virtual int minLevelForBannerShowing() const = 0;
    virtual void set_minLevelForBannerShowing(int value) = 0;
    virtual int minLevelForInterstitialShowing() const = 0;
    virtual void set_minLevelForInterstitialShowing(int value) = 0;
    // Separate from the delay for inactivity interstitials below, so changing one leaves the other
    // as it was.
    virtual float delayBetweenInterstitials() const = 0;
    virtual void set_delayBetweenInterstitials(float value) = 0;
    // The switches are independent of each other: the records do no cross-checking, so
    // before-result and after-result can both be on.
    virtual bool isNeedShowInterstitialBeforeResult() const = 0;
    virtual void set_isNeedShowInterstitialBeforeResult(bool value) = 0;
    virtual bool isNeedShowInterstitialAfterResult() const = 0;
    virtual void set_isNeedShowInterstitialAfterResult(bool value) = 0;
    virtual bool isNeedShowInterstitialAfterBackground() const = 0;
    virtual void set_isNeedShowInterstitialAfterBackground(bool value) = 0;
    virtual bool isNeedShowInactivityInterstitial() const = 0;
    virtual void set_isNeedShowInactivityInterstitial(bool value) = 0;
    virtual float delayBetweenInactivityInterstitials() const = 0;
    virtual void set_delayBetweenInactivityInterstitials(float value) = 0;
    virtual bool isNeedShowSettingsOpenInterstitials() const = 0;
    virtual void set_isNeedShowSettingsOpenInterstitials(bool value) = 0;
    virtual bool isNeedShowSettingsCloseInterstitials() const = 0;
    virtual void set_isNeedShowSettingsCloseInterstitials(bool value) = 0;
    virtual bool isNeedShowGalleryOpenInterstitials() const = 0;
    virtual void set_isNeedShowGalleryOpenInterstitials(bool value) = 0;
    virtual bool isNeedShowGalleryCloseInterstitials() const = 0;
    virtual void set_isNeedShowGalleryCloseInterstitials(bool value) = 0;
    virtual bool isNeedShowInGameRestartInterstitial() const = 0;
    virtual void set_isNeedShowInGameRestartInterstitial(bool value) = 0;
    virtual bool isNeedShow9ChestInterstitial() const = 0;
    virtual void set_isNeedShow9ChestInterstitial(bool value) = 0;
    virtual bool isNeedShowInterstitialAfterSegment() const = 0;
    virtual void set_isNeedShowInterstitialAfterSegment(bool value) = 0;
};

// The game's record, loaded from "Data/Advertising/Data_Advertising". Read-only at run time: the
// interface's setters do nothing.
class AdvertisingData : public IInGameAdvertisingAbTestData {
public:
    // Copies the whole map on each call, so a caller that reads it often should hold on to the
    // result.
    std::map<AdModule, float> advertisingAvailabilityEventInfo() const override {
        return advertisingAvailabilityEventInfo_;
    }
    // The argument is unnamed and ignored. After set_delayBetweenInterstitials(45.f) on this
    // record, for example, the getter still gives 30 if the field has its initial value.
    void set_advertisingAvailabilityEventInfo(const std::map<AdModule, float>&) override {}
    int minLevelForBannerShowing() const override { return minLevelForBannerShowing_; }
    void set_minLevelForBannerShowing(int) override {}
    int minLevelForInterstitialShowing() const override { return minLevelForInterstitialShowing_; }
    void set_minLevelForInterstitialShowing(int) override {}
    float delayBetweenInterstitials() const override { return delayBetweenInterstitials_; }
    void set_delayBetweenInterstitials(float) override {}
    bool isNeedShowInterstitialBeforeResult() const override { return isNeedShowInterstitialBeforeResult_; }
    void set_isNeedShowInterstitialBeforeResult(bool) override {}
    bool isNeedShowInterstitialAfterResult() const override { return isNeedShowInterstitialAfterResult_; }
    void set_isNeedShowInterstitialAfterResult(bool) override {}
    bool isNeedShowInterstitialAfterBackground() const override { return isNeedShowInterstitialAfterBackground_; }
    void set_isNeedShowInterstitialAfterBackground(bool) override {}
    bool isNeedShowInactivityInterstitial() const override { return isNeedShowInactivityInterstitial_; }
    void set_isNeedShowInactivityInterstitial(bool) override {}
    float delayBetweenInactivityInterstitials() const override { return delayBetweenInactivityInterstitials_; }
    void set_delayBetweenInactivityInterstitials(float) override {}
    bool isNeedShowSettingsOpenInterstitials() const override { return isNeedShowSettingsOpenInterstitials_; }
    void set_isNeedShowSettingsOpenInterstitials(bool) override {}
    bool isNeedShowSettingsCloseInterstitials() const override { return isNeedShowSettingsCloseInterstitials_; }
    void set_isNeedShowSettingsCloseInterstitials(bool) override {}
    bool isNeedShowGalleryOpenInterstitials() const override { return isNeedShowGalleryOpenInterstitials_; }
    void set_isNeedShowGalleryOpenInterstitials(bool) override {}
    bool isNeedShowGalleryCloseInterstitials() const override { return isNeedShowGalleryCloseInterstitials_; }
    void set_isNeedShowGalleryCloseInterstitials(bool) override {}
    bool isNeedShowInGameRestartInterstitial() const override { return isNeedShowInGameRestartInterstitial_; }
    void set_isNeedShowInGameRestartInterstitial(bool) override {}
    bool isNeedShow9ChestInterstitial() const override { return isNeedShow9ChestInterstitial_; }
    void set_isNeedShow9ChestInterstitial(bool) override {}
    bool isNeedShowInterstitialAfterSegment() const override { return isNeedShowInterstitialAfterSegment_; }
    void set_isNeedShowInterstitialAfterSegment(bool) override {}
    // This getter and the four after it are not part of the interface, so they can be reached only
    // through an AdvertisingData, not through an IInGameAdvertisingAbTestData pointer.
    bool isNeedShowInterstitialBeforeFail() const { return isNeedShowInterstitialBeforeFail_; }
    bool isNeedShowInterstitialAfterFail() const { return isNeedShowInterstitialAfterFail_; }
    bool isNeedShowInterstitialToMenu() const { return isNeedShowInterstitialToMenu_; }
    bool isNeedShowInterstitialBeforeSegment() const { return isNeedShowInterstitialBeforeSegment_; }
    bool isNeedShowCrossPromo() const { return isNeedShowCrossPromo_; }

    // The fields are public, so the registration can take their member pointers. The values from
    // here on are what a new object starts with, and a field that nothing writes keeps its value.
    // A module missing from this map has no entry at all, so a reader must handle a failed lookup.
    std::map<AdModule, float> advertisingAvailabilityEventInfo_{
        {AdModule::RewardedVideo, 10.f}, {AdModule::Interstitial, 15.f}, {AdModule::Banner, 5.f}};
    // No level at or above zero falls below this minimum, while the interstitial minimum of 2
    // leaves room for levels below it.
    int minLevelForBannerShowing_ = 0;
    // Differs from the plain default record, which starts at 0.
    int minLevelForInterstitialShowing_ = 2;
    float delayBetweenInterstitials_ = 30.f;
    // Of the two result switches, only the one before the result starts on.
    bool isNeedShowInterstitialBeforeResult_ = true;
    bool isNeedShowInterstitialAfterResult_ = false;
    bool isNeedShowInterstitialAfterBackground_ = true;
    // Works as a pair with the delay that follows: the switch and the interval are stored
    // separately, so turning the switch off keeps the interval.
    bool isNeedShowInactivityInterstitial_ = true;
    float delayBetweenInactivityInterstitials_ = 60.f;
    // The settings, gallery and restart switches all start off, so those interstitials are opt-in
    // through the data.
    bool isNeedShowSettingsOpenInterstitials_ = false;
    bool isNeedShowSettingsCloseInterstitials_ = false;
    bool isNeedShowGalleryOpenInterstitials_ = false;
    bool isNeedShowGalleryCloseInterstitials_ = false;
    bool isNeedShowInGameRestartInterstitial_ = false;
    // On here but off in the plain default record, as is the after-segment switch on the next
    // line.
    bool isNeedShow9ChestInterstitial_ = true;
    bool isNeedShowInterstitialAfterSegment_ = true;
    // From here on the fields have no setter, not even an empty one; a change has to go through
    // the field itself.
    bool isNeedShowInterstitialBeforeFail_ = false;
    bool isNeedShowInterstitialAfterFail_ = true;
    bool isNeedShowInterstitialToMenu_ = true;
    bool isNeedShowInterstitialBeforeSegment_ = false;
    bool isNeedShowCrossPromo_ = false;
};

// The framework's plain default record; nothing in the game creates it.
class DefaultAdvertisingTestData : public IInGameAdvertisingAbTestData {
public:
    // Returns a copy, so the stored map changes only through the setter.
    std::map<AdModule, float> advertisingAvailabilityEventInfo() const override { return eventInfo; }
    // Assignment replaces the old map rather than merging. Setting a map that holds only Banner
    // drops the RewardedVideo and Interstitial entries.
    void set_advertisingAvailabilityEventInfo(const std::map<AdModule, float>& value) override { eventInfo = value; }
    int minLevelForBannerShowing() const override { return minLevelBanner; }
    // Stored as given, with no range check, so a negative level would be returned unchanged; the
    // other numeric setters in this record behave the same way.
    void set_minLevelForBannerShowing(int value) override { minLevelBanner = value; }
    int minLevelForInterstitialShowing() const override { return minLevelInterstitial; }
    void set_minLevelForInterstitialShowing(int value) override { minLevelInterstitial = value; }
    float delayBetweenInterstitials() const override { return delay; }
    void set_delayBetweenInterstitials(float value) override { delay = value; }
    bool isNeedShowInterstitialBeforeResult() const override { return beforeResult; }
    void set_isNeedShowInterstitialBeforeResult(bool value) override { beforeResult = value; }
    bool isNeedShowInterstitialAfterResult() const override { return afterResult; }
    void set_isNeedShowInterstitialAfterResult(bool value) override { afterResult = value; }
    bool isNeedShowInterstitialAfterBackground() const override { return afterBackground; }
    void set_isNeedShowInterstitialAfterBackground(bool value) override { afterBackground = value; }
    bool isNeedShowInactivityInterstitial() const override { return inactivity; }
    void set_isNeedShowInactivityInterstitial(bool value) override { inactivity = value; }
    float delayBetweenInactivityInterstitials() const override { return inactivityDelay; }
    void set_delayBetweenInactivityInterstitials(float value) override { inactivityDelay = value; }
    bool isNeedShowSettingsOpenInterstitials() const override { return settingsOpen; }
    void set_isNeedShowSettingsOpenInterstitials(bool value) override { settingsOpen = value; }
    bool isNeedShowSettingsCloseInterstitials() const override { return settingsClose; }
    void set_isNeedShowSettingsCloseInterstitials(bool value) override { settingsClose = value; }
    bool isNeedShowGalleryOpenInterstitials() const override { return galleryOpen; }
    void set_isNeedShowGalleryOpenInterstitials(bool value) override { galleryOpen = value; }
    bool isNeedShowGalleryCloseInterstitials() const override { return galleryClose; }
    void set_isNeedShowGalleryCloseInterstitials(bool value) override { galleryClose = value; }
    bool isNeedShowInGameRestartInterstitial() const override { return restart; }
    void set_isNeedShowInGameRestartInterstitial(bool value) override { restart = value; }
    bool isNeedShow9ChestInterstitial() const override { return nineChest; }
    void set_isNeedShow9ChestInterstitial(bool value) override { nineChest = value; }
    bool isNeedShowInterstitialAfterSegment() const override { return afterSegment; }
    void set_isNeedShowInterstitialAfterSegment(bool value) override { afterSegment = value; }

private:
    // Starts with the same three entries as AdvertisingData. The two initializers are separate, so
    // a change to one does not carry over to the other.
    std::map<AdModule, float> eventInfo{
        {AdModule::RewardedVideo, 10.f}, {AdModule::Interstitial, 15.f}, {AdModule::Banner, 5.f}};
    // The fields are private here, unlike in AdvertisingData, because access goes through the
    // getters and setters and no registration needs their addresses.
    int minLevelBanner = 0;
    // One of three shared settings whose starting value differs from AdvertisingData: 0 here
    // against 2 there. The other two are nineChest and afterSegment, both false here and true
    // there.
    int minLevelInterstitial = 0;
    // Backs delayBetweenInterstitials; the inactivity interval has its own field, inactivityDelay.
    float delay = 30.f;
    bool beforeResult = true;
    bool afterResult = false;
    bool afterBackground = true;
    bool inactivity = true;
    float inactivityDelay = 60.f;
    bool settingsOpen = false;
    bool settingsClose = false;
    bool galleryOpen = false;
    bool galleryClose = false;
    bool restart = false;
    bool nineChest = false;
    bool afterSegment = false;
};

// Declares the interface and the game's record to the type system; the matching registrations are
// in the source file. A type declared here needs its registration kept in step.
ENGINE_DECLARE_TYPE(IInGameAdvertisingAbTestData);
ENGINE_DECLARE_TYPE(AdvertisingData);

}  // namespace Modules::Advertising
