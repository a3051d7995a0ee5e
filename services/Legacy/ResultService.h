/*
 * Holds one score behind an interface, so that users depend on IResultService and not on the class
 * that keeps it. A caller sets the score, others read it back, and Reset returns it to its
 * starting value.
 */
#pragma once
// The older result service: the score a level started from, and the stars a result could give.
#include <memory>

#include "engine/core/math/Random.h"
#include "engine/core/meta/TypeRegistry.h"
#include "services/Currency/ICurrencyService.h"
#include "services/Interfaces/ILevelService.h"
#include "services/Player/IPlayerDataService.h"

namespace Sprocklet::Services::Events {
// A forward declaration is enough, since the type appears only inside a shared_ptr parameter.
class IGameEventService;
}

namespace Vexo::Services {

class IResultService {
public:
    virtual ~IResultService() = default;
    virtual int OriginalScore() const = 0;
    virtual void SetOriginalScore(int value) = 0;
    virtual void Reset() = 0;
};

class ResultService final : public IResultService {
public:
    static constexpr int MaxStars = 3;

    // The event service is not kept.
    ResultService(std::shared_ptr<ILevelService> levelService, std::shared_ptr<ICurrencyService> currencyService,
                  std::shared_ptr<Sprocklet::Services::Events::IGameEventService> gameEventService,
                  std::shared_ptr<IPlayerDataService> playerDataService);

    int OriginalScore() const override { return originalScore; }
    // Stored as given, with no range check, so a negative value is read back unchanged.
    void SetOriginalScore(int value) override { originalScore = value; }
    void Reset() override { originalScore = 0; }

private:
    std::shared_ptr<ILevelService> levelService;
    std::shared_ptr<ICurrencyService> currencyService;
    std::shared_ptr<IPlayerDataService> playerDataService;
    engine::SeededRandom random;
    // Zero both before the first set and after Reset, so a real score of 0 cannot be told from
    // none.
    int originalScore = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IResultService) {
    r.Name("Vexo.Services.IResultService").AsInterface();
}
ENGINE_DECLARE_TYPE(ResultService);

}  // namespace Vexo::Services
