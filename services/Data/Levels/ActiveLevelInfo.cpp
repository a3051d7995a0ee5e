/*
 * Holds the running level in one engine-managed slot that Set fills and the static readers query.
 * The readers go through Current, so a level never set and a level already destroyed both lead to
 * the same defaults.
 */
#include "services/Data/Levels/ActiveLevelInfo.h"

#include "engine/core/base/FrameHooks.h"

namespace Sprocklet::Data {
namespace {

struct Slot {
    std::weak_ptr<IActiveLevelInfo> level;
};

}  // namespace

void ActiveLevelInfo::Set(std::weak_ptr<IActiveLevelInfo> level) {
    engine::Systems::Get<Slot>().level = std::move(level);
}

std::shared_ptr<IActiveLevelInfo> ActiveLevelInfo::Current() {
    const Slot* slot = engine::Systems::TryGet<Slot>();
    return slot ? slot->level.lock() : nullptr;
}

int ActiveLevelInfo::CurrentSegmentIndex() {
    // The local shared pointer keeps the level alive until the call on it returns.
    const auto level = Current();
    return level ? level->CurrentSegmentIndex() : 0;
}

SpecialMechanicsType ActiveLevelInfo::SpecialMechanicType() {
    const auto level = Current();
    return level ? level->SpecialMechanicType() : SpecialMechanicsType::None;
}

}  // namespace Sprocklet::Data
