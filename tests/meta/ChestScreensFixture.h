/*
 * Sets up the world the chest screens run in and gives the tests handles on it. The constructor
 * fills the database and the pool from one list specification and registers them, the ads
 * controller and the localization as services, so it must run before any screen or settings object
 * looks a service up. Show then opens a screen through the UI root and returns the active one. The
 * tests and the services share the same objects, so marking an item in the pool or answering a
 * held ad reaches the open screen directly.
 */
#pragma once
// The chest room, single chest and three-item shop over the shipped UI root and templates, with
// in-memory preferences, a seeded random source, a content database and rewards pool in code, an
// interstitial controller that answers when the test says so, and a localization that tags its texts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PoolFixture.h"
#include "RewardScreenFixture.h"
#include "engine/core/math/Random.h"
#include "engine/platform/prefs/Preferences.h"
#include "ui/UiKit/Ads/IUiAdsController.h"

namespace metatest {

using Modules::General::Abstraction::AdActionResultType;

// Holds each nine-chest interstitial request until Answer.
class HeldUiAdsController : public Modules::UiKit::IUiAdsController {
public:
    // Unanswered requests in order of arrival; the tests read its size to see whether a tap asked
    // for an ad.
    std::vector<Callback> pending;
    // The other placements drop their callback, so a caller that waits for one of them gets no
    // answer.
    void TryShowGalleryScreenShowInterstitial(Callback) override {}
    void TryShowGalleryScreenHideInterstitial(Callback) override {}
    void TryShowSettingsScreenShowInterstitial(Callback) override {}
    void TryShowSettingsScreenHideInterstitial(Callback) override {}
    void TryShowBeforeResultInterstitial(Callback) override {}
    void TryShowAfterResultInterstitial(Callback) override {}
    void TryShowInGameRestartInterstitial(Callback) override {}
    void TryShowNineChestInterstitial(Callback callback) override { pending.push_back(std::move(callback)); }
    void TryShowResultRewardVideo(Callback) override {}
    void Answer(AdActionResultType result) {
        // The list is emptied before any callback runs. A callback that asks for another ad then
        // adds to the fresh list for a later Answer, instead of growing the vector this loop is
        // walking.
        auto callbacks = std::move(pending);
        pending.clear();
        for (auto& callback : callbacks)
            if (callback) callback(result);
    }
};

ENGINE_REGISTER_TYPE_INLINE(HeldUiAdsController) {
    r.Name("MetaTest.HeldUiAdsController").Interface<Modules::UiKit::IUiAdsController>();
}

class TaggingLocalization : public Modules::General::Abstraction::ILocalizationManager {
public:
    std::string CurrentLocale() const override { return "en"; }
    std::string DeviceLocale() const override { return "en"; }
    bool HasLocale(const std::string&) const override { return true; }
    // Reports success without switching anything: the current locale stays "en".
    bool TrySetLocale(const std::string&, bool) override { return true; }
    std::vector<std::string> GetAllLocales() const override { return {"en"}; }
    // The key "play" comes back as "<play>", so a label that went through localization can be told
    // from one set directly.
    std::string GetLocalizedText(const std::string& key) const override { return "<" + key + ">"; }
};

ENGINE_REGISTER_TYPE_INLINE(TaggingLocalization) {
    r.Name("MetaTest.TaggingLocalization").Interface<Modules::General::Abstraction::ILocalizationManager>();
}

struct ChestScreensFixture : RewardScreenFixture {
    std::shared_ptr<CustomContentDatabase> database = std::make_shared<CustomContentDatabase>();
    std::shared_ptr<CustomRewardsPool> pool = std::make_shared<CustomRewardsPool>();
    std::shared_ptr<HeldUiAdsController> ads = std::make_shared<HeldUiAdsController>();

    // Lists of the pool; each id is also a content item of the database.
    explicit ChestScreensFixture(const ListSpec& lists = {{"DefaultPlumbers", {"A"}},
                                                          {"DefaultConnectors", {"B"}},
                                                          {"DefaultPets", {"C"}}}) {
        // Comes before the pool is used, so its received marks are kept in memory and not in the
        // machine's real preferences.
        Preferences::UseMemory();
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::InitState(7);
        for (const auto& [list, ids] : lists)
            for (const auto& id : ids) database->items.push_back(MakeItem(id));
        pool->rewards = MakeLists(lists);
        // The services receive the very objects held in the members above, so a change made
        // through a member is seen by the screens.
        Services::CreateServiceSingleton<Modules::UiKit::IContentDatabase, CustomContentDatabase>(database);
        Services::CreateServiceSingleton<Modules::UiKit::IRewardsPool, CustomRewardsPool>(pool);
        Services::CreateServiceSingleton<Modules::UiKit::IUiAdsController, HeldUiAdsController>(ads);
        Services::CreateServiceSingleton<Modules::General::Abstraction::ILocalizationManager, TaggingLocalization>(
            std::make_shared<TaggingLocalization>());
    }

    template <class Screen>
    Screen* Show(const char* id, std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings) {
        root->Show(id, "test", std::move(settings), nullptr);
        return root->ScreenManager()->GetActiveScreen<Screen>();
    }

    // How often the pool's saved state lists `id` as received.
    int ReceivedMarks(const std::string& id) const {
        // Counts in the saved text because a yes-or-no query cannot show that an id was stored
        // twice. With "received":["A","A"] the result for A is 2. The quotes in the needle keep A
        // from matching inside a longer id such as AB.
        const std::string saved = Preferences::GetString(RewardsPool::SavedDataPath);
        const std::string needle = "\"" + id + "\"";
        int marks = 0;
        const auto receivedAt = saved.find("\"received\"");
        if (receivedAt == std::string::npos) return 0;
        // The first closing bracket after the key ends the received array, so the same id in a
        // later part of the saved data is not counted.
        const auto end = saved.find(']', receivedAt);
        for (auto at = saved.find(needle, receivedAt); at != std::string::npos && at < end;
             at = saved.find(needle, at + 1))
            ++marks;
        return marks;
    }

    std::vector<std::string> Errors() { return log->Messages(engine::LogLevel::Error); }
};

}  // namespace metatest
