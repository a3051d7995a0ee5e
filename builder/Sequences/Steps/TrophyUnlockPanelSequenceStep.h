#pragma once
// A step of the trophy show: the trophy panel in the active builder screen, done once the player has
// continued and the panel has hidden. Disposed early, the panel goes at once. Without a builder screen
// there is no panel: the step is logged and done at once, so the show still reaches free look.
#include <string>

#include "builder/Sequences/BuilderSequenceStepBase.h"
#include "engine/scene/Ref.h"

namespace Modules::UiKit::Builder {

class NewTrophyUnlockPanel;

class TrophyUnlockPanelSequenceStep : public BuilderSequenceStepBase {
public:
    explicit TrophyUnlockPanelSequenceStep(std::string trophyType) : trophyType(std::move(trophyType)) {}

    void Run() override;
    void Dispose() override { DisposePanel(); }
    virtual void DisposePanel();
    NewTrophyUnlockPanel* Panel() const { return panel.Get(); }

private:
    void Panel_OnContinue(NewTrophyUnlockPanel& sender);

    const std::string trophyType;
    engine::Ref<NewTrophyUnlockPanel> panel;
};

}  // namespace Modules::UiKit::Builder
