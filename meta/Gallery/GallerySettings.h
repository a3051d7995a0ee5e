/*
 * Splits the gallery's options into a read-only interface and a class whose getters hand back its
 * public fields. The owner fills the fields first, and a reader holding only the interface then
 * pulls values and callbacks through the getters. Values come out as copies, so writing a field
 * later changes what the next getter call returns but not what a reader already took. Payments,
 * balance and notifications all go through std::function members, so the settings themselves hold
 * no coins.
 */
#pragma once
// What the gallery screen reads and pays through: the coin balance and payments, the video's coins,
// the grid's columns and direction, the title, the first tab, and what to tell when an item is bought
// or selected. GallerySettings is the plain settable form.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/Gallery/GalleryTabData.h"
#include "meta/Rewards/Reward.h"
#include "ui/FlowKit/IScreenSettings.h"

namespace Modules::UiKit {

// The virtual base keeps a single IScreenSettings in a class that reaches it by several interface
// paths, so a cast to it stays unambiguous.
class IGallerySettings : public virtual FlowKit::IScreenSettings {
public:
    using RewardPtr = std::shared_ptr<Rewards::Reward>;
    using ItemCallback = std::function<void(const std::string& tabId, const RewardPtr& reward)>;
    using DataCallback = std::function<void(std::vector<GalleryTabData>& tabs)>;
    using AdvertisingCallback = std::function<void(const std::string& placement, int amount)>;
    using AddCurrencyAction = std::function<void(int amount, const std::string& category, const std::string& itemId)>;
    using SpendMoneyAction = std::function<void(int amount, const std::string& itemId)>;
    using CurrencyGetter = std::function<int()>;

    // Each may be empty.
    virtual ItemCallback OnItemOpened() const = 0;
    virtual ItemCallback OnItemSelected() const = 0;
    // The handler receives the tab list by mutable reference, so whatever it adds, removes or
    // reorders stays in the caller's list.
    virtual DataCallback OnDataPrepared() const = 0;
    // Coins for one rewarded video.
    virtual int Reward() const = 0;
    // Above 0: the grid's column count.
    virtual int RowsCount() const = 0;
    virtual GalleryScrollDirection ScrollDirection() const = 0;
    virtual std::string Title() const = 0;
    virtual int SelectedTab() const = 0;
    virtual AdvertisingCallback AdvertisingRewardCallback() const = 0;
    virtual AddCurrencyAction AddCurrency() const = 0;
    virtual SpendMoneyAction SpendMoney() const = 0;
    // A function rather than a number, so the balance is worked out at each call and follows
    // earlier payments. Calling an empty std::function throws std::bad_function_call, so test it
    // first.
    virtual CurrencyGetter GetCurrency() const = 0;
};

class GallerySettings : public IGallerySettings {
public:
    ItemCallback OnItemOpened() const override { return onItemOpened; }
    ItemCallback OnItemSelected() const override { return onItemSelected; }
    DataCallback OnDataPrepared() const override { return onDataPrepared; }
    int Reward() const override { return reward; }
    int RowsCount() const override { return rowsCount; }
    GalleryScrollDirection ScrollDirection() const override { return scrollDirection; }
    std::string Title() const override { return title; }
    int SelectedTab() const override { return selectedTab; }
    AdvertisingCallback AdvertisingRewardCallback() const override { return advertisingRewardCallback; }
    AddCurrencyAction AddCurrency() const override { return addCurrency; }
    SpendMoneyAction SpendMoney() const override { return spendMoney; }
    CurrencyGetter GetCurrency() const override { return getCurrency; }

    ItemCallback onItemOpened;
    ItemCallback onItemSelected;
    DataCallback onDataPrepared;
    int reward = 0;
    // The default 0 is not above 0, so it sets no column count.
    int rowsCount = 0;
    GalleryScrollDirection scrollDirection = GalleryScrollDirection::Default;
    std::string title;
    int selectedTab = 0;
    AdvertisingCallback advertisingRewardCallback;
    AddCurrencyAction addCurrency;
    SpendMoneyAction spendMoney;
    CurrencyGetter getCurrency;
};

ENGINE_REGISTER_TYPE_INLINE(IGallerySettings) {
    r.Name("Modules.UiKit.IGallerySettings").AsInterface().Interface<FlowKit::IScreenSettings>();
}
// Registered with a default constructor, so the class has to stay default-constructible.
ENGINE_REGISTER_TYPE_INLINE(GallerySettings) {
    r.Name("Modules.UiKit.GallerySettings").Interface<IGallerySettings>().Constructor<>();
}

}  // namespace Modules::UiKit
