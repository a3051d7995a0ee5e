#pragma once
// A money label that follows the balance by itself: it takes the balance silently when enabled, then
// checks it every frame and animates each change: for a gain the "money_flying" sound and a coin flight
// first, then a 0.3 s count with a bounce; a loss counts at once. AnimationFinished ends every count.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Random.h"
#include "engine/core/meta/Event.h"
#include "engine/ui/RichLabel.h"
#include "services/Currency/ICurrencyService.h"
#include "services/Interfaces/ISoundsService.h"
#include "ui/UiKit/Money/CoinsFlightController.h"

namespace Vexo::Gui {

class AutomaticMoneyCounter : public engine::content::SerializedComponent<AutomaticMoneyCounter> {
public:
    static constexpr float CountDuration = 0.3f;
    static constexpr const char* FlyingSoundKey = "money_flying";

    AutomaticMoneyCounter() = default;
    AutomaticMoneyCounter(const AutomaticMoneyCounter&) = delete;  // cloned from its registered fields

    engine::Event<AutomaticMoneyCounter*> AnimationFinished;

    void SetAmount(int newAmount, bool shouldAnimate);
    void SetFlyAnimationRoot(engine::scene::Transform* root);
    bool IsAnimating() const;
    int SavedAmount() const { return savedAmount; }

    // Authored. The flight is the UI kit's coin burst (its tweens target it, which tells a running one).
    engine::Ref<engine::ui::RichLabel> moneyLabel;
    engine::Ref<Modules::UiKit::CoinsFlightController> flightController;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void PlayFlyAnimation(std::function<void()> then);
    void PlayChangeAnimation(int amount, int newAmount);
    void Show(int amount);
    const void* TweenId() const { return this; }

    std::shared_ptr<Services::ICurrencyService> currencyService;
    std::shared_ptr<Services::ISoundsService> soundsService;
    int savedAmount = 0;
    engine::Vector3 initialLocalScale = engine::Vector3::One();
    std::unique_ptr<engine::SeededRandom> random;
    engine::Ref<engine::scene::Transform> flyAnimationRoot;
};

ENGINE_DECLARE_TYPE(AutomaticMoneyCounter);
}  // namespace Vexo::Gui
