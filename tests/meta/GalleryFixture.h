#pragma once
// The gallery over the shipped UI root and its "Collections" template: a content database of ids "A"
// to "L", a registered game pool whose lists the test names, and plain settings that record what the
// screen pays and tells.
#include <memory>
#include <string>
#include <vector>

#include "PoolFixture.h"
#include "RewardScreenFixture.h"
#include "meta/Gallery/GalleryScreenBase.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "ui/UiKit/Scroll/HorizontalScroll.h"

namespace metatest {

using Modules::UiKit::GalleryFillMode;
using Modules::UiKit::GalleryItem;
using Modules::UiKit::GalleryScreenBase;
using Modules::UiKit::GalleryScrollDirection;
using Modules::UiKit::GallerySettings;
using Modules::UiKit::GalleryTabData;

struct GalleryFixture : RewardScreenFixture {
    std::shared_ptr<CustomContentDatabase> database = std::make_shared<CustomContentDatabase>();
    std::shared_ptr<CustomRewardsPool> pool = std::make_shared<CustomRewardsPool>();
    std::shared_ptr<GallerySettings> settings = std::make_shared<GallerySettings>();
    int money = 1000;

    using IGalleryReward = Modules::UiKit::IGallerySettings::RewardPtr;

    GalleryFixture() {
        Preferences::UseMemory();
        for (const char* id : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"})
            database->items.push_back(MakeItem(id));
        Services::CreateServiceSingleton<Modules::UiKit::IContentDatabase, CustomContentDatabase>(database);
        Services::CreateServiceSingleton<Modules::UiKit::IRewardsPool, CustomRewardsPool>(pool);
        settings->getCurrency = [this] { return money; };
        settings->spendMoney = [this](int amount, const std::string& id) {
            money -= amount;
            calls.push_back("spend:" + std::to_string(amount) + ":" + id);
        };
        settings->addCurrency = [this](int amount, const std::string& category, const std::string& id) {
            money += amount;
            calls.push_back("add:" + std::to_string(amount) + ":" + category + ":" + id);
        };
        settings->onItemSelected = [this](const std::string& tab, const IGalleryReward& reward) {
            calls.push_back("selected:" + tab + ":" + (reward ? reward->Id : "none"));
        };
        settings->onItemOpened = [this](const std::string& tab, const IGalleryReward& reward) {
            calls.push_back("opened:" + tab + ":" + (reward ? reward->Id : "none"));
        };
    }

    // Each list visible in the gallery at its position's order, costing 100 per item.
    void SetLists(const ListSpec& spec, bool selectable = true) {
        pool->rewards = MakeLists(spec);
        int order = 0;
        for (const auto& [id, ids] : spec) {
            Modules::UiKit::Rewards::PoolSettings s;
            s.order = order++;
            s.unlockPrice = 100;
            s.isVisibleInGallery = true;
            s.isPurchasableInGallery = true;
            s.isItemsSelectable = selectable;
            pool->poolsSettings.Set(id, s);
        }
    }
    void Receive(const std::vector<std::string>& ids) {
        for (const auto& id : ids) pool->MarkAsReceived(id);
    }

    GalleryScreenBase* Open() {
        root->Show("Collections", "gallery", settings, nullptr);
        world.Advance(0.5);  // past the show fade, which holds touches
        return root->ScreenManager()->GetActiveScreen<GalleryScreenBase>();
    }

    // The ids of the current tab's cells in their shown order; placeholders read "-".
    static std::vector<std::string> Order(const GalleryScreenBase& screen) {
        std::vector<std::string> ids;
        for (const auto& d : screen.GalleryData()[static_cast<size_t>(screen.CurrentTabIndex())].itemsData)
            ids.push_back(d.isTemporal ? "-" : d.id + (d.isOpened ? "+" : ""));
        return ids;
    }
};

}  // namespace metatest
