/*
 * Supplies the behaviour and default contents of several A/B test data types: a version parsed
 * from text, a current version filled in on first use, a list of event names and a table of
 * sampling settings per module. The types do not call one another, except that the per-module
 * table is built from SamplingAbTestData objects. Bad version text is logged and not passed on to
 * the caller, while the defaults are created either on first request or in a constructor.
 */
#include "foundation/Abstraction/AbTestData.h"

#include "engine/core/base/Log.h"

namespace Modules::General::Abstraction {

// The type and field names are given as text, apart from the C++ identifiers, so renaming the
// member does not change the registered name. A reader that looks the field up by name depends on
// this exact spelling.
ENGINE_REGISTER_TYPE(RemoteAvailabilityAbTestData) {
    r.Name("Modules.General.Abstraction.RemoteAvailabilityAbTestData")
        .Interface<IAbTestData>()
        .Field("IsApplicationEnabled", &RemoteAvailabilityAbTestData::IsApplicationEnabled);
}

// Turns text into the target version without letting a parsing exception reach the caller. The
// caller gets no result to test, so a rejected value shows only in the log and in targetIosVersion
// staying as it was.
void AbTestPopupData::SetAttPopupTargetIosVersion(const std::string& value) {
    try {
        // The new version is fully built before it is assigned, so when the constructor throws,
        // the previous target is still in place.
        targetIosVersion = ExtendedVersion(value);
    } catch (const std::exception& e) {
        // Logs both the rejected text and the parser's reason, since the exception ends here. Only
        // exceptions derived from std::exception are caught; anything else would pass through.
        engine::Log::Error("AbTestPopupData: '" + value + "' is not a version: " + e.what());
    }
}

// Fills in the version on the first call and returns the same stored object afterwards. The
// returned reference points into this object, so it must not be kept longer than the object lives.
const ExtendedVersion& AbTestPopupData::CurrentIosVersion() const {
    // The default applies only while nothing is stored; a version that is already present is left
    // alone. The member is changed inside a const method, so it has to stay mutable.
    if (!currentIosVersion) currentIosVersion.emplace(DefaultCurrentIosVersion);
    return *currentIosVersion;
}

// Gives the default event names as one shared, read-only list. A caller that wants a different set
// must copy it and change the copy.
const std::vector<std::string>& SamplingAbTestData::DefaultSamplingDropEvents() {
    // Built on the first call and kept until the program ends, so returning a reference is valid
    // and later calls cost no new allocation. C++ runs this initialization once even if several
    // threads arrive together. The entries are complete names, not patterns: matches_count_1 and
    // matches_count_3 are listed, while matches_count_2 is not. An event renamed elsewhere has to
    // be renamed here too, or the two no longer match.
    static const std::vector<std::string> events{"mopub_interstitial_availability_check",
                                                 "level_finish",
                                                 "sublevel_finish",
                                                 "level_start",
                                                 "sublevel_start",
                                                 "mopub_interstitial_request",
                                                 "mopub_interstitial_answer",
                                                 "mopub_video_request",
                                                 "mopub_video_answer",
                                                 "mopub_interstitial_show",
                                                 "mopub_video_show",
                                                 "mopub_video_availability_check",
                                                 "mopub_interstitial_click",
                                                 "mopub_video_click",
                                                 "mopub_banner_availability_check",
                                                 "mopub_banner_show",
                                                 "mopub_banner_click",
                                                 "af_mopub_video_reward_placement_show",
                                                 "af_mopub_video_reward",
                                                 "matches_count_1",
                                                 "matches_count_3",
                                                 "matches_count_7",
                                                 "matches_count_15",
                                                 "matches_count_30",
                                                 "sessions_count_3",
                                                 "matches_count_60",
                                                 "matches_count_80",
                                                 "matches_count_100",
                                                 "sessions_count_10",
                                                 "sessions_count_15",
                                                 "sessions_count_20",
                                                 "sessions_count_30",
                                                 "chests9_finish",
                                                 "chest_finish",
                                                 "lottery_finish",
                                                 "upgrade_purchased",
                                                 "collection_open_by_button",
                                                 "collection_item_selected",
                                                 "piggy_bank_finish",
                                                 "mopub_interstitial_try_show",
                                                 "mopub_interstitial_close",
                                                 "mopub_video_try_show",
                                                 "mopub_video_close",
                                                 "mopub_interstitial_expire",
                                                 "mopub_video_expire",
                                                 "max_interstitial_availability_check",
                                                 "max_interstitial_request",
                                                 "max_interstitial_answer",
                                                 "max_video_request",
                                                 "max_video_answer",
                                                 "max_interstitial_show",
                                                 "max_video_show",
                                                 "max_video_availability_check",
                                                 "max_interstitial_click",
                                                 "max_video_click",
                                                 "max_banner_availability_check",
                                                 "max_banner_show",
                                                 "max_banner_click",
                                                 "af_max_video_reward_placement_show",
                                                 "af_max_video_reward",
                                                 "max_interstitial_try_show",
                                                 "max_interstitial_close",
                                                 "max_video_try_show",
                                                 "max_video_close",
                                                 "huawei_interstitial_availability_check",
                                                 "huawei_interstitial_request",
                                                 "huawei_interstitial_answer",
                                                 "huawei_video_request",
                                                 "huawei_video_answer",
                                                 "huawei_interstitial_show",
                                                 "huawei_video_show",
                                                 "huawei_video_availability_check",
                                                 "huawei_interstitial_click",
                                                 "huawei_video_click",
                                                 "huawei_banner_availability_check",
                                                 "huawei_banner_show",
                                                 "huawei_banner_click",
                                                 "af_huawei_video_reward_placement_show",
                                                 "af_huawei_video_reward",
                                                 "huawei_interstitial_close",
                                                 "huawei_video_close"};
    // Returns the list itself, not a copy; its order is the order written above.
    return events;
}

// Fills the table with two modules, so a new object already holds both entries before anything
// else changes it. The keys are plain strings that look like qualified class names; the compiler
// does not tie them to a class, so renaming one means editing its key by hand.
ModulesSamplingAbTestData::ModulesSamplingAbTestData() {
    // This module takes the settings exactly as a default-constructed SamplingAbTestData has them,
    // so a change to those defaults reaches it as well.
    SamplingTestDataPerModule["Modules.Attribution.AttributionAnalyticsServiceImplementor"] = SamplingAbTestData();
    // A separate object is adjusted first, which leaves the entry stored above with its defaults.
    SamplingAbTestData cloud;
    // Both the percentage and the event list are emptied, so this entry names no event to drop and
    // a share of zero, whatever the type's defaults hold.
    cloud.SamplingDropPercent = 0;
    cloud.SamplingDropEvents.clear();
    // Assigned last because the table receives a copy: a change made to the local object after
    // this line would not reach the stored entry.
    SamplingTestDataPerModule["Modules.CloudAnalytics.CloudAnalyticsServiceImplementor"] = cloud;
}

}  // namespace Modules::General::Abstraction
