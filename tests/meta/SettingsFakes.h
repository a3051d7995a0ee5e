/*
 * Test doubles that stand in for the screen flow and the currency service, keeping plain in-memory
 * state a test can set and read directly. The sequencer logs closes and transition aliases in one
 * list, in call order, and answers other requests with nothing, null or an empty list. The
 * currency fake does bare arithmetic on public balances and also logs labelled money earnings.
 */
#pragma once
// Fakes of the flow and the currencies for the game's settings objects.
#include <string>
#include <vector>

#include "services/Currency/ICurrencyService.h"
#include "ui/FlowKit/ISequencer.h"

namespace metatest {

using Modules::UiKit::FlowKit::ISequencer;

// Records the transitions and closes asked of it; nothing else is used by the settings.
class RecordingSequencer : public ISequencer {
public:
    // Closes and transitions share this list, so a test can check their relative order. A
    // transition whose alias is "close" would look the same as a close.
    std::vector<std::string> calls;
    StateEvent enter, exit;
    StateEvent& OnEnterState() override { return enter; }
    StateEvent& OnExitState() override { return exit; }
    void SetState(const std::string&, bool, Modules::UiKit::FlowKit::StateExitType) override {}
    void SetState(const StatePtr&, bool, Modules::UiKit::FlowKit::StateExitType) override {}
    void SetEntryState(const std::string&) override {}
    void SetEntryState(const StatePtr&) override {}
    void RemoveState(const StatePtr&) override {}
    void ReplaceState(const StatePtr&, const StatePtr&) override {}
    void Run() override {}
    // No states are kept, so lookups and CreateState both yield null; code under test must not
    // dereference the result.
    StatePtr GetState(const std::string&) const override { return nullptr; }
    void CloseCurrentState() override { calls.push_back("close"); }
    void ExecuteTransition(const std::string& alias) override { calls.push_back(alias); }
    void MakeAnyStateTransition(const StatePtr&, const std::string&, Modules::UiKit::FlowKit::StateExitType,
                                const PredicateList&) override {}
    void MakeAnyStateTransition(const StatePtr&, const std::string&, const PredicateList&) override {}
    StatePtr CreateState(const std::string&, const std::string&, const std::string&,
                         std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings>) override {
        return nullptr;
    }
    TransitionList GetTransitionsToState(const StatePtr&) const override { return {}; }
    TransitionList GetTransitionsWithAlias(const std::string&) const override { return {}; }

protected:
    void SetUpCreatedState(const StatePtr&, const std::string&, const std::string&, const std::string&,
                           std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings>) override {}
};

// Balances start at zero and spending is unchecked: spending 150 from 100 leaves -50, so a test
// sets the funds it needs first.
class FakeCurrency : public Vexo::Services::ICurrencyService {
public:
    int money = 0, stars = 0, keys = 0;
    // One entry per EarnMoney call, joined as amount:category:item; earning 50 with "a" and "b"
    // adds "50:a:b". Stars, keys and spending leave no entry.
    std::vector<std::string> earned;
    int GetMoney() override { return money; }
    void EarnMoney(int amount, const std::string& category, const std::string& item) override {
        money += amount;
        earned.push_back(std::to_string(amount) + ":" + category + ":" + item);
    }
    void SpendMoney(int amount, const std::string&) override { money -= amount; }
    int GetStars() override { return stars; }
    void EarnStars(int amount) override { stars += amount; }
    void SpendStars(int amount, const std::string&) override { stars -= amount; }
    int GetKeys() override { return keys; }
    void EarnKeys(int amount) override { keys += amount; }
    void SpendKeys(int amount) override { keys -= amount; }
    // Hammers hold no balance: earning them is ignored and the count stays 0.
    int GetHammers() override { return 0; }
    void EarnHammers(int) override {}
    void SpendHammers(int) override {}
    void SpendMoney(int amount) override { money -= amount; }
};

}  // namespace metatest
