/*
 * Replaces three services behind their interfaces so that a button can be driven without real ads,
 * purchases or screens. State sits in public fields that a test sets and reads directly, such as
 * the balance and the money widget. The currency double raises no event when its balance changes,
 * so a test that assigns the balance by hand must notify listeners itself. The registrations at
 * the end tie each double to the interface it is served under.
 */
#pragma once
// Stand-ins for the ad buttons, presenters and banner tests: an ad manager that answers placements
// from a table and records every request, a currency service that throws on overspending like the real
// one, and a UI root that only hands out a money counter.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "foundation/Abstraction/Contracts.h"
#include "services/Currency/ICurrencyService.h"
#include "tests/support/FakeAdManager.h"
#include "ui/UiKit/IUiManager.h"

namespace AdsTest {

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::RewardedVideoPlacementSettings;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;

// Placements from a table; every request is recorded and answers NotAvailable.
struct TableAdManager : testsupport::FakeAdManager {
    TableAdManager() { answer = AdActionResultType::NotAvailable; }
};

// Only money is modelled: stars, keys and hammers read as zero, and earning or spending them does
// nothing, so overspending those does not throw.
struct StrictCurrency : Vexo::Services::ICurrencyService {
    int money = 0;
    int GetMoney() override { return money; }
    void EarnMoney(int amount, const std::string&, const std::string&) override { money += amount; }
    void SpendMoney(int amount, const std::string&) override { SpendMoney(amount); }
    void SpendMoney(int amount) override {
        // The check precedes the subtraction, so a refused spend leaves the balance untouched. The
        // exact balance is allowed: with 1000 held, spending 1000 leaves 0 and spending 1001
        // throws.
        if (amount > money) throw engine::ArgumentOutOfRangeException("amount");
        money -= amount;
    }
    int GetStars() override { return 0; }
    void EarnStars(int) override {}
    void SpendStars(int, const std::string&) override {}
    int GetKeys() override { return 0; }
    void EarnKeys(int) override {}
    void SpendKeys(int) override {}
    int GetHammers() override { return 0; }
    void EarnHammers(int) override {}
    void SpendHammers(int) override {}
};

class MoneyOnlyUiManager : public Modules::UiKit::IUiManager {
public:
    // Borrowed and null until a test assigns it; the scene object carrying the widget must outlive
    // its use here.
    Modules::UiKit::MoneyWidget* widget = nullptr;

    Modules::UiKit::UiScreenManager* ScreenManager() const override { return nullptr; }
    Modules::UiKit::UiPopupManager* PopupManager() const override { return nullptr; }
    engine::render::Camera* UiCamera() const override { return nullptr; }
    void Show(const std::string&, const std::string&, std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings>,
              std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents>) override {}
    // Both callbacks are dropped, unlike in the fades below, so code waiting on them would not
    // continue.
    void Hide(const std::string&, const std::string&, Callback, Callback) override {}
    // The fades complete inside the call, with no frame in between, and skip an empty callback.
    void FadeIn(Callback callback) override {
        if (callback) callback();
    }
    void FadeOut(Callback callback) override {
        if (callback) callback();
    }
    void FadeInOut(Callback inCallback, Callback outCallback) override {
        if (inCallback) inCallback();
        if (outCallback) outCallback();
    }
    bool Cheats() const override { return false; }
    Modules::UiKit::MoneyWidget* MoneyWidget() const override { return widget; }
};

ENGINE_REGISTER_TYPE_INLINE(TableAdManager) {
    r.Name("AdsTest.TableAdManager").Interface<Modules::General::Abstraction::IAdvertisingManager>();
}
ENGINE_REGISTER_TYPE_INLINE(StrictCurrency) {
    r.Name("AdsTest.StrictCurrency").Interface<Vexo::Services::ICurrencyService>();
}
ENGINE_REGISTER_TYPE_INLINE(MoneyOnlyUiManager) {
    r.Name("AdsTest.MoneyOnlyUiManager").Interface<Modules::UiKit::IUiManager>();
}

}  // namespace AdsTest
