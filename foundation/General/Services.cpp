#include "foundation/General/Services.h"

#include "engine/core/base/FrameHooks.h"
#include "foundation/Json/Json.h"
#include "util/Assets/GUIDMapper.h"

namespace Modules::General {

namespace {
// The asset links' "guids" table is read with the game's JSON reader, which sits above the links.
// The global registry is linked by every program that uses the foundation, so the reader is handed
// to the links here, as the program starts and before the table is read ahead of the first scene.
const bool installedGuidTableReader = (HelperClasses::GUIDMapper::SetTableReader(&Ondrel::Json::ReadGuidTable), true);
}  // namespace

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
