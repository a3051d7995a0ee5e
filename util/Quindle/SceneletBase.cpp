/*
 * Gives scene services shared access to well-known services through one cache held by
 * engine::Systems. Each accessor hands its slot and kind to Cached, which turns to StaticContainer
 * only when the slot yields nothing live.
 */
#include "util/Quindle/SceneletBase.h"

#include "engine/core/base/FrameHooks.h"
#include "engine/core/math/Guid.h"
#include "util/Localization/ILocalization.h"
#include "util/Quindle/StaticContainer.h"

namespace Quindle {
namespace {

struct SceneletCache {
    LiveLink<IFiles> files;
    LiveLink<IGameManager> gameManager;
    LiveLink<IAnalytics> analytics;
    LiveLink<ILocalization> localizator;
};

template <class T>
T* Cached(LiveLink<T>& slot, Quindle::StaticType kind) {
    // A slot whose scene object was destroyed reads null and leads to a new lookup. While the kept
    // service lives, a replacement registered under the same kind is not picked up.
    if (T* kept = slot.Get()) return kept;
    T* found = StaticContainer::Get<T>(kind);
    if (found) slot = LiveLink<T>(found);
    return found;
}

SceneletCache& Cache() {
    return engine::Systems::Get<SceneletCache>();
}

}  // namespace

ENGINE_REGISTER_TYPE(SceneletBase) {
    r.Name("Quindle.SceneletBase").Base<engine::scene::Component>();
}

IFiles* SceneletBase::Files() {
    return Cached(Cache().files, Quindle::StaticType::Files);
}
IGameManager* SceneletBase::GameManager() {
    return Cached(Cache().gameManager, Quindle::StaticType::GameManager);
}
IAnalytics* SceneletBase::Analytics() {
    return Cached(Cache().analytics, Quindle::StaticType::Analytics);
}
ILocalization* SceneletBase::Localizator() {
    return Cached(Cache().localizator, Quindle::StaticType::Localization);
}

std::string SceneletBase::GetUniqueID() {
    return engine::Guid::NewGuid().ToString();
}

}  // namespace Quindle
