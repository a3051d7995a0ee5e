#pragma once
// The game's money widget: a new balance counts up after a short bounce, with a light haptic at once;
// a coin flight pops the coins out one after another, then flies each into the currency icon. It
// raises none of the widget's events from these two (writing MoneyCount still raises MoneyChanged).
#include "engine/tween/Sequence.h"
#include "ui/UiKit/Money/MoneyWidget.h"

namespace Gui::Common {

class CustomMoneyWidget : public engine::content::SerializedComponent<CustomMoneyWidget, Modules::UiKit::MoneyWidget> {
public:
    static constexpr float CountUpDelay = 0.7f;
    static constexpr float CountUpDuration = 0.4f;
    static constexpr float CoinStagger = 0.01f;

    void SetValueWithBounce(int value) override;
    void CreateVisualMoney(engine::scene::Transform& appearRoot, int count) override;

private:
    engine::scene::SceneObject* MakeCoin();

    engine::tween::Sequence flightSequence;
};

ENGINE_DECLARE_TYPE(CustomMoneyWidget);
}  // namespace Gui::Common
