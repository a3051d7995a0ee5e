#pragma once
// The concrete generic prize pool: string list keys and bare-id prizes, loaded once by its type name,
// whose A/B-test lists replace the authored ones.
#include <memory>

#include "meta/PrizePool/PrizeInfo.h"
#include "meta/PrizePool/PrizePool.h"
#include "util/HelperClasses/ScriptableSingleton.h"

namespace Modules::UiKit::Rewards {

class PrizePoolManager : public PrizePool<std::string, SimplePrizeInfo>,
                         public General::HelperClasses::ScriptableSingleton<PrizePoolManager>,
                         public std::enable_shared_from_this<PrizePoolManager> {
public:
    void SetPoolFromAbTest(const AbTestLists& abData) override;

protected:
    void RegisterIn(Trellon::Ioc::IServiceContainer& container) override;
};

ENGINE_DECLARE_TYPE(PrizePoolManager);

}  // namespace Modules::UiKit::Rewards
