#pragma once
// A reward panel that shows an amount, plays confetti when its entrance shows the item and closes
// (and destroys itself) on its button.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "services/Rewards/IRewardItem.h"

namespace Sprocklet::Gui {

class RewardTicketsPanel : public engine::content::SerializedComponent<RewardTicketsPanel> {
public:
    static constexpr const char* BlueprintPath = "Blueprints/Gui/Common/Gui_Common_RewardTicketsPanel";
    static constexpr const char* ShowTrigger = "Show";
    static constexpr const char* HideTrigger = "Hide";

    RewardTicketsPanel() = default;
    RewardTicketsPanel(const RewardTicketsPanel&) = delete;  // cloned from its registered fields

    // Made under the game root's late GUI canvas and initialized; null, logged, when it cannot be made.
    static RewardTicketsPanel* Create(const std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem>& chestItem);

    void Initialize(const std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem>& chestItem);
    void Show();
    void Hide();
    // Animation event of the entrance: confetti and its sound.
    void OnItemShow();

    engine::Event<> PrepareClose;

    // Authored.
    engine::Ref<engine::ui::RichLabel> rewardAmountText;
    engine::Ref<engine::ui::Button> buttonGet;
    std::vector<engine::Ref<engine::render::ParticleSystem>> particles;
    engine::Ref<engine::anim::Animator> panelAnimator;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GetClicked();
    void SetTrigger(const char* trigger);
};

ENGINE_DECLARE_TYPE(RewardTicketsPanel);

}  // namespace Sprocklet::Gui
