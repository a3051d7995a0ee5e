#pragma once
// Small helpers of the older roulette screens.
#include <string>
#include <string_view>

#include "engine/core/text/TimeSpan.h"

namespace engine::scene {
class SceneObject;
}

namespace Sprocklet::Roulette {

struct RouletteUtil {
    // Changes the object's active state only when it differs.
    static void SetObjectActive(engine::scene::SceneObject* object, bool active);
    // `mask` with the span's whole total hours, its minutes and its seconds; three zeros when the
    // span is not positive.
    static std::string ToTotalHHMMSS(const engine::TimeSpan& timeSpan, std::string_view mask);
};

}  // namespace Sprocklet::Roulette
