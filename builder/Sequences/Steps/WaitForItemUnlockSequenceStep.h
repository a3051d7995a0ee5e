#pragma once
// A step that completes when any item is unlocked (the player picked and paid for a variant).
#include <memory>

#include "builder/Events/BuilderEvents.h"
#include "builder/Sequences/BuilderSequenceStepBase.h"

namespace Modules::UiKit::Builder {

class WaitForItemUnlockSequenceStep : public BuilderSequenceStepBase {
public:
    void Run() override;
    void Dispose() override;

private:
    void BuilderEvents_OnItemUnlocked(const BuilderEvents::ItemUnlockInfo& info);

    std::shared_ptr<BuilderEvents> events;
};

}  // namespace Modules::UiKit::Builder
