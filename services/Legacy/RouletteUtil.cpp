/*
 * Toggles scene objects without redundant calls and formats a time span as hours, minutes and
 * seconds.
 */
#include "services/Legacy/RouletteUtil.h"

#include "engine/core/text/Format.h"
#include "engine/scene/SceneObject.h"

namespace Sprocklet::Roulette {

void RouletteUtil::SetObjectActive(engine::scene::SceneObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

std::string RouletteUtil::ToTotalHHMMSS(const engine::TimeSpan& timeSpan, std::string_view mask) {
    if (timeSpan.Ticks() <= 0) return engine::Format(mask, 0, 0, 0);
    // Dividing the ticks keeps days in the hours: 1 day 02:03:04 gives 26, 3 and 4.
    return engine::Format(mask, timeSpan.Ticks() / engine::TimeSpan::TicksPerHour, timeSpan.Minutes(),
                          timeSpan.Seconds());
}

}  // namespace Sprocklet::Roulette
