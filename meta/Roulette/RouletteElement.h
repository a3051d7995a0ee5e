#pragma once
// The view of one roulette sector: its background colour, the reward's icon (active or claimed), the
// amount of a currency reward, and the effect played on the sector won last.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "meta/Roulette/RouletteRewardContainer.h"

namespace Modules::UiKit {

class RouletteElement : public engine::content::SerializedComponent<RouletteElement> {
public:
    RouletteElement() = default;
    RouletteElement(const RouletteElement&) = delete;  // cloned from its registered fields

    virtual const std::shared_ptr<RouletteRewardContainer>& GetRouletteRewardContainer() const { return container; }
    // Shows the sector's reward; a null container or reward shows nothing new.
    virtual void Initialize(std::shared_ptr<RouletteRewardContainer> rewardContainer);
    // The available root while the sector is active, the claimed root once it is not.
    virtual void RefreshVisual();
    virtual void ShowWinEffect();
    virtual void HideWinEffect();
    virtual void SetBackColor(const engine::Color& color);

    // Authored.
    engine::Ref<engine::scene::SceneObject> root;
    engine::Ref<engine::ui::Image> backImage;
    engine::Ref<engine::ui::Image> activeIcon;
    engine::Ref<engine::ui::Image> claimedIcon;
    engine::Ref<engine::ui::RichLabel> textInfo;
    engine::Ref<engine::scene::SceneObject> availableRoot;
    engine::Ref<engine::scene::SceneObject> claimedRoot;
    engine::Ref<engine::render::ParticleSystem> idleRewardEffect;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<RouletteRewardContainer> container;
};

ENGINE_DECLARE_TYPE(RouletteElement);

}  // namespace Modules::UiKit
