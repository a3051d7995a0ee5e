#pragma once
// The HUD coin counter: a landed coin adds the levels data's coin reward and counts the label up.
#include <optional>

#include "engine/ui/RichLabel.h"
#include "screens/Gui/Ingame/InGameFakeCounter.h"

class InGameCoinsCounter : public engine::content::SerializedComponent<InGameCoinsCounter, InGameFakeCounter> {
public:
    static constexpr float CountDuration = 0.3f;

    // The position of flyTarget at the first read, kept for later reads.
    engine::Vector3 FlyTarget() override;
    void Earn() override;
    // Counts the last `increment` units up over CountDuration while the panel pulses, then Hide.
    void ShowIncreaseAnimation(int increment) override;
    void UpdateGraphics() override;

    engine::Ref<engine::ui::RichLabel> moneyLabel;
    engine::Ref<engine::scene::Transform> flyTarget;

private:
    void Write(int value);

    std::optional<engine::Vector3> originalTargetPosition;
};

ENGINE_DECLARE_TYPE(InGameCoinsCounter);
