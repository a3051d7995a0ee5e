#pragma once
// Fixtures of the flow tests: a journal of state hooks, a recording state, a state that closes
// itself on entry, settings with a rewarded placement and an ad manager that answers its show-ads
// state.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "foundation/Abstraction/Contracts.h"
#include "tests/support/FakeAdManager.h"
#include "tests/support/World.h"
#include "ui/FlowKit/FlowSequencer.h"
#include "ui/FlowKit/IAdvertisedScreenSettings.h"
#include "ui/FlowKit/SequencerState.h"

namespace flowtest {

using namespace Modules::UiKit::FlowKit;
namespace Abstraction = Modules::General::Abstraction;

std::vector<std::string>& Journal();

// Notes "enter X", "exit X", "suspend X", "unsuspend X" with its alias, then runs the base hook.
class RecordingState : public SequencerState {
public:
    void OnEnter() override;
    void OnExit() override;
    void OnSuspend() override;
    void OnUnsuspend() override;
};

// Closes itself as soon as it is entered.
class SelfClosingState : public RecordingState {
public:
    void OnEnter() override;
};

class PlacementSettings : public IAdvertisedScreenSettings {
public:
    explicit PlacementSettings(std::string placement) : placement(std::move(placement)) {}
    std::string Placement() const override { return placement; }
    std::string placement;
};

// Only the placement lookups answer (an unknown placement is Rewarded); no request is answered.
using FakeAdManager = testsupport::FakeAdManager;

// A fresh world (service registry, log) with state ids from 0 and the log captured.
struct FlowFixture {
    FlowFixture();
    ~FlowFixture();

    // A recording state registered in the sequencer.
    std::shared_ptr<RecordingState> Make(const std::string& alias, const std::string& blueprint = {});
    // Registers the fake ad manager in the service registry.
    std::shared_ptr<FakeAdManager> RegisterAdManager();
    std::vector<std::string> Errors() { return log->Messages(engine::LogLevel::Error); }
    std::vector<std::string> Infos() { return log->Messages(engine::LogLevel::Info); }

    engine::testing::World world;
    engine::CaptureLog log;
    FlowSequencer sequencer;
};

}  // namespace flowtest
