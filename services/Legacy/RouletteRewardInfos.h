#pragma once
// The older roulette's authored reward infos: a plumber skin ("cannon") or a coin amount. The base
// answers nothing of its own. They are polymorphic records: their JSON names the concrete class.
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Common/PolymorphicObject.h"
#include "services/Inventory/InventoryItem.h"

namespace Sprocklet::Roulette {

enum class RouletteRewardType { None = 0, Cannon = 1, Grindable = 2, Grinder = 3, Target = 4, Currency = 5 };

class RouletteRewardInfo : public Vexo::HelperClasses::Polymorphic<RouletteRewardInfo> {
public:
    // The base has no reward: NotImplementedException.
    virtual RouletteRewardType Type() const;
    virtual bool IsAvailable() const;
    virtual std::shared_ptr<Vexo::Services::InventoryItem> CreateInventoryItem() const;

    int WeightFromPack = 1;
};

class CannonRouletteRewardInfo : public Vexo::HelperClasses::Polymorphic<CannonRouletteRewardInfo, RouletteRewardInfo> {
public:
    RouletteRewardType Type() const override { return RouletteRewardType::Cannon; }
    // While the first plumber entry of the hub's shop with that skin is still locked.
    bool IsAvailable() const override;
    std::shared_ptr<Vexo::Services::InventoryItem> CreateInventoryItem() const override;

    Sprocklet::Upgrade::PlumberSkinType skinType = Sprocklet::Upgrade::PlumberSkinType::Mario;
};

class CurrencyRouletteRewardInfo
    : public Vexo::HelperClasses::Polymorphic<CurrencyRouletteRewardInfo, RouletteRewardInfo> {
public:
    RouletteRewardType Type() const override { return RouletteRewardType::Currency; }
    bool IsAvailable() const override { return true; }
    std::shared_ptr<Vexo::Services::InventoryItem> CreateInventoryItem() const override { return nullptr; }
    std::string UiRewardText() const { return std::to_string(value); }

    int value = 0;
};

ENGINE_DECLARE_TYPE(RouletteRewardType);
ENGINE_DECLARE_TYPE(RouletteRewardInfo);
ENGINE_DECLARE_TYPE(CannonRouletteRewardInfo);
ENGINE_DECLARE_TYPE(CurrencyRouletteRewardInfo);

}  // namespace Sprocklet::Roulette
