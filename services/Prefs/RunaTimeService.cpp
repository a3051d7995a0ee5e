/*
 * Forwards the time interface to the engine's static clocks and holds no state, so a time scale or
 * physics step set here applies to everything that reads engine::Time.
 */
#include "services/Prefs/RunaTimeService.h"

#include "engine/core/base/Time.h"
#include "engine/core/text/DateTime.h"

namespace Vexo::Services {

ENGINE_REGISTER_TYPE(RunaTimeService) {
    r.Name("Vexo.Services.RunaTimeService").Interface<ITimeService>();
}

float RunaTimeService::TimeScale() const {
    return engine::Time::TimeScale();
}
void RunaTimeService::SetTimeScale(float value) {
    engine::Time::SetTimeScale(value);
}
float RunaTimeService::FixedDeltaTime() const {
    return engine::Time::FixedDeltaTime();
}
void RunaTimeService::SetFixedDeltaTime(float value) {
    engine::Time::SetFixedDeltaTime(value);
}
float RunaTimeService::DeltaTime() const {
    return engine::Time::DeltaTime();
}
float RunaTimeService::GameTime() const {
    // A float keeps 24 significant bits: from 131072 seconds, about 36 hours, the result moves in
    // steps of 1/64 second.
    return static_cast<float>(engine::Time::Elapsed());
}
std::int64_t RunaTimeService::Timestamp() const {
    return engine::DateTime::UtcNow().ToUnixTimeSeconds();
}

}  // namespace Vexo::Services
