#include "level/Startup/StartupBindings.h"

#include "engine/core/base/FrameHooks.h"

namespace Sprocklet::Game {

namespace {

struct Slots {
    std::shared_ptr<IConsentGate> consentGate;
    std::shared_ptr<IGameFlowFactory> flowFactory;
};

// One set per run: a test world or the runner's end of a run drops them.
Slots& Bound() {
    return engine::Systems::Get<Slots>();
}

}  // namespace

void StartupBindings::SetConsentGate(std::shared_ptr<IConsentGate> gate) {
    Bound().consentGate = std::move(gate);
}

void StartupBindings::SetFlowFactory(std::shared_ptr<IGameFlowFactory> factory) {
    Bound().flowFactory = std::move(factory);
}

std::shared_ptr<IConsentGate> StartupBindings::ConsentGate() {
    return Bound().consentGate;
}

std::shared_ptr<IGameFlowFactory> StartupBindings::FlowFactory() {
    return Bound().flowFactory;
}

void StartupBindings::Reset() {
    Bound() = Slots{};
}

}  // namespace Sprocklet::Game
