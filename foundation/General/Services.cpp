#include "foundation/General/Services.h"

#include "engine/core/base/FrameHooks.h"

namespace Modules::General {

Services::State& Services::GetState() {
    // One registry per run (a test world resets it); the first users may race, so creation is locked.
    static std::mutex creation;
    if (auto* state = engine::Systems::TryGet<State>()) return *state;
    std::lock_guard lock(creation);
    return engine::Systems::Get<State>();
}

Trellon::Ioc::IServiceContainer& Services::Container() {
    return GetState().container;
}

}  // namespace Modules::General
