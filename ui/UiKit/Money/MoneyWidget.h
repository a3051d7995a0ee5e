#pragma once
// The coin counter of the screens that pay or spend money. Its label is its value: MoneyCount reads
// the label and writes it as plain decimal text. A new balance bounces the counter once; a
// visual-money flight pops coin images out around a point and flies them into the currency icon.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "ui/UiKit/Sounds/UiSoundPlayer.h"

namespace Modules::UiKit {

class MoneyWidget : public engine::content::SerializedComponent<MoneyWidget> {
public:
    MoneyWidget() = default;
    // Kept: CustomMoneyWidget copy their own members whole and come through here for this part.
    MoneyWidget(const MoneyWidget& other)
        : SerializedComponent(other),
          moneyText(other.moneyText),
          bounceRoot(other.bounceRoot),
          currencyIcon(other.currencyIcon),
          flightSoundPlayer(other.flightSoundPlayer),
          visualMoneyBlueprint(other.visualMoneyBlueprint),
          visualMoneyCount(other.visualMoneyCount),
          appearDuration(other.appearDuration),
          flightDuration(other.flightDuration),
          radiusAppearMoney(other.radiusAppearMoney) {}

    // After the number was set, or after a bounce has ended.
    engine::Event<> MoneyChanged;
    engine::Event<> OnFlightStart;
    engine::Event<> OnFlightEnd;

    // The label as a decimal 32-bit number; 0 when it is not one.
    virtual int MoneyCount() const;
    virtual void SetMoneyCount(int value);
    // Writes the value at once and bounces the counter, unless a bounce runs (which then raises
    // MoneyChanged when it ends).
    virtual void SetValueWithBounce(int value);
    // Coins from `appearRoot`'s world position into the currency icon: `count`, or visualMoneyCount
    // when count is 0 or below. A new flight stops the running one without its end event.
    virtual void CreateVisualMoney(engine::scene::Transform& appearRoot, int count);
    virtual void Initialize(int count);

    bool IsBouncing() const { return bouncing; }

    // Authored.
    engine::Ref<engine::ui::RichLabel> moneyText;
    engine::Ref<engine::scene::Transform> bounceRoot;
    engine::Ref<engine::ui::Image> currencyIcon;
    engine::Ref<UiSoundPlayer> flightSoundPlayer;
    std::shared_ptr<engine::scene::SceneObject> visualMoneyBlueprint;
    int visualMoneyCount = 0;
    float appearDuration = 0.5f;
    float flightDuration = 0.5f;
    float radiusAppearMoney = 0.65f;

protected:
    void OnDestroy() override;

private:
    void BounceBack();
    engine::scene::SceneObject* MakeCoin(const engine::Vector3& at);

    engine::tween::Tween bounceTween;
    bool bouncing = false;
    engine::tween::Sequence flightMoneySequence;
};

ENGINE_DECLARE_TYPE(MoneyWidget);

}  // namespace Modules::UiKit
