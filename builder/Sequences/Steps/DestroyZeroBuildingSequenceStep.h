#pragma once
// A step that plays the item group's placeholder destruction and completes when it has gone.
#include "builder/ItemGroups/ItemGroup.h"
#include "builder/Sequences/BuilderSequenceStepBase.h"
#include "engine/scene/Ref.h"

namespace Modules::UiKit::Builder {

class DestroyZeroBuildingSequenceStep : public BuilderSequenceStepBase {
public:
    explicit DestroyZeroBuildingSequenceStep(ItemGroup& group) : itemGroup(&group) {}
    void Run() override;

private:
    engine::Ref<ItemGroup> itemGroup;
};

}  // namespace Modules::UiKit::Builder
