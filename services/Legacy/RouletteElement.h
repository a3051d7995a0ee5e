#pragma once
// One sector of the older roulette: shows the visual of its reward's kind, available or claimed,
// the coin amount as text, and an idle effect while it is the winner.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/Legacy/RouletteRewardInfos.h"

namespace Sprocklet::Roulette {

class RouletteElement : public engine::content::SerializedComponent<RouletteElement> {
public:
    struct RewardVisual {
        RouletteRewardType type = RouletteRewardType::None;
        engine::Ref<engine::scene::SceneObject> root;
        engine::Ref<engine::ui::Image> activeIcon;
        engine::Ref<engine::ui::Image> claimedIcon;
        engine::Ref<engine::ui::Label> textInfo;
        engine::Ref<engine::scene::SceneObject> availableRoot;
        engine::Ref<engine::scene::SceneObject> claimedRoot;
    };

    void SetupReward(std::shared_ptr<RouletteRewardInfo> info) { RouletteRewardInfo = std::move(info); }
    // An info that is neither a coin nor a skin info is a programming error (InvalidOperationException).
    void RefreshVisual();
    void ShowWinEffect();
    void HideWinEffect();
    void SetBackColor(const engine::Color& color);
    void RemapReferences(engine::scene::Remapper& remapper) override;

    engine::Ref<engine::ui::Image> back;
    std::vector<RewardVisual> rewardVisuals;
    engine::Ref<engine::render::ParticleSystem> idleRewardEffect;
    std::shared_ptr<Sprocklet::Roulette::RouletteRewardInfo> RouletteRewardInfo;

protected:
    void OnWake() override { HideWinEffect(); }
};

ENGINE_DECLARE_TYPE(RouletteElement::RewardVisual);
ENGINE_DECLARE_TYPE(RouletteElement);

}  // namespace Sprocklet::Roulette
