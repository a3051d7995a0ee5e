#pragma once
// ITimeService over the engine's frame time and wall clock.
#include "services/Prefs/ITimeService.h"

namespace Vexo::Services {

class RunaTimeService final : public ITimeService {
public:
    float TimeScale() const override;
    void SetTimeScale(float value) override;
    float FixedDeltaTime() const override;
    void SetFixedDeltaTime(float value) override;
    float DeltaTime() const override;
    float GameTime() const override;
    std::int64_t Timestamp() const override;
};

ENGINE_DECLARE_TYPE(RunaTimeService);

}  // namespace Vexo::Services
