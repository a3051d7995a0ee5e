#pragma once
// The engine clock as game code sees it: time scale, physics step, frame time, game time and the
// wall clock in Unix seconds.
#include <cstdint>

#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::Services {

class ITimeService {
public:
    virtual ~ITimeService() = default;

    virtual float TimeScale() const = 0;
    virtual void SetTimeScale(float value) = 0;
    virtual float FixedDeltaTime() const = 0;
    virtual void SetFixedDeltaTime(float value) = 0;
    // Scaled duration of the last frame, in seconds.
    virtual float DeltaTime() const = 0;
    // Scaled seconds since the game started.
    virtual float GameTime() const = 0;
    // Whole UTC seconds since 1970-01-01.
    virtual std::int64_t Timestamp() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ITimeService) {
    r.Name("Vexo.Services.ITimeService").AsInterface();
}

}  // namespace Vexo::Services
