#pragma once
// The host game's choices for the room builder, handed over by the builder flow states: where the world
// hangs, how to test and spend the builder currency, the sound keys, whether decor free look follows an
// unlock, the delay before a location drops in, and the free-look zoom-out target.
#include <functional>
#include <string>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "ui/FlowKit/IScreenSettings.h"

namespace Modules::UiKit::Builder {

class IBuilderSettings : public FlowKit::IScreenSettings {
public:
    using CurrencyTest = std::function<bool(int price)>;
    using SpendProcedure = std::function<void(int price, const std::string& itemId)>;

    virtual engine::Ref<engine::scene::Transform> Root() const = 0;
    virtual CurrencyTest IsEnoughCurrency() const = 0;
    virtual SpendProcedure SpendMoney() const = 0;
    virtual std::string BuildingPreviewSoundKey() const = 0;
    virtual std::string BuildingUnlockSoundKey() const = 0;
    virtual std::string DecorUnlockSoundKey() const = 0;
    virtual bool ShouldShowDecorAfterUnlock() const = 0;
    // Seconds.
    virtual float LocationUnlockDelay() const = 0;
    virtual bool ZoomOutToPreviousPosition() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IBuilderSettings) {
    r.Name("Modules.UiKit.Builder.IBuilderSettings").AsInterface().Interface<FlowKit::IScreenSettings>();
}

}  // namespace Modules::UiKit::Builder
