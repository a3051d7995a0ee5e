#pragma once
// The hit counter of one power-meter showing: three hits at most.
namespace Modules::UiKit::PowerMeter {

class PowerMeterService {
public:
    virtual ~PowerMeterService() = default;
    virtual bool CanHit() const { return hits < maxHits; }
    virtual void Reset() { hits = 0; }
    // Counts a hit when one is left.
    virtual bool TryHit() {
        if (!CanHit()) return false;
        ++hits;
        return true;
    }
    int MaxHits() const { return maxHits; }
    int Hits() const { return hits; }

private:
    int maxHits = 3;
    int hits = 0;
};

}  // namespace Modules::UiKit::PowerMeter
