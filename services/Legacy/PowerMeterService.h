#pragma once
// The older power meter's game service: up to three hits, and whether any skin it could reward is
// still locked.
#include <memory>

#include "engine/core/meta/TypeRegistry.h"

namespace Vexo::Services {
class IShopService;
}

namespace Vexo::Services::PowerMeter {

class IPowerMeterService {
public:
    virtual ~IPowerMeterService() = default;
    virtual int MaxHits() const = 0;
    virtual int Hits() const = 0;
    virtual bool TryHit() = 0;
    virtual bool CanHit() const = 0;
    virtual bool HasLockedRewardItems() = 0;
    virtual void Reset() = 0;
};

class PowerMeterService final : public IPowerMeterService {
public:
    explicit PowerMeterService(std::shared_ptr<IShopService> shopService) : shopService(std::move(shopService)) {}

    int MaxHits() const override { return maxHits; }
    int Hits() const override { return hits; }
    // False once the hits reach the maximum; else one more hit.
    bool TryHit() override;
    bool CanHit() const override { return hits < maxHits; }
    // Over every type of the power meter data's reward order (repeats asked again).
    bool HasLockedRewardItems() override;
    void Reset() override { hits = 0; }

private:
    int maxHits = 3;
    std::shared_ptr<IShopService> shopService;
    int hits = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IPowerMeterService) {
    r.Name("Vexo.Services.PowerMeter.IPowerMeterService").AsInterface();
}
ENGINE_DECLARE_TYPE(PowerMeterService);

}  // namespace Vexo::Services::PowerMeter
