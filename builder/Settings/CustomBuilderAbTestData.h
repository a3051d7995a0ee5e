#pragma once
// The builder's A/B data: whether decor previews are offered (on by default). Nothing reads it yet;
// it is the slot a remote test fills.
#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Abstraction/AbTestData.h"

namespace Modules::UiKit::Builder {

class IBuilderAbTestData {
public:
    virtual ~IBuilderAbTestData() = default;
    virtual bool IsDecorPreviewAvailable() const = 0;
    virtual void SetIsDecorPreviewAvailable(bool value) = 0;
};

class CustomBuilderAbTestData : public IBuilderAbTestData, public General::Abstraction::IAbTestData {
public:
    bool IsDecorPreviewAvailable() const override { return isDecorPreviewAvailable; }
    void SetIsDecorPreviewAvailable(bool value) override { isDecorPreviewAvailable = value; }

private:
    bool isDecorPreviewAvailable = true;
};

ENGINE_REGISTER_TYPE_INLINE(IBuilderAbTestData) {
    r.Name("Modules.UiKit.Builder.IBuilderAbTestData").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(CustomBuilderAbTestData) {
    r.Name("Modules.UiKit.Builder.CustomBuilderAbTestData")
        .Interface<IBuilderAbTestData>()
        .Interface<General::Abstraction::IAbTestData>();
    r.Constructor<>();
}

}  // namespace Modules::UiKit::Builder
