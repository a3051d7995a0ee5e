#pragma once
// One chest of the chest room: closed, opening for a second while its lid animates, then opened with
// its prize shown (a coin amount or a content icon). The opening's delay belongs to the chest, so a
// chest destroyed mid-opening reports nothing.
#include <functional>
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"

namespace Modules::UiKit {

class ChestAnimator;

enum class ChestItemState { Closed = 0, Opening = 1, Opened = 2 };

class ChestItem : public engine::content::SerializedComponent<ChestItem> {
public:
    // The fixed length of the opening, unscaled.
    static constexpr float OpeningDuration = 1.f;

    void Initialize();
    // The button is off until the appearance animation state is left (at once without such a state).
    void TurnOffButtonUntilAnimationEvent();
    // Null sprite: the one the prize icon shows already. `onAnimationOpened` runs when the chest has opened.
    void Open(std::shared_ptr<engine::render::Sprite> prizeSprite, std::function<void()> onAnimationOpened, int amount);

    ChestItemState State() const { return state; }
    bool IsOpening() const { return state == ChestItemState::Opening; }
    engine::ui::Button* Button() const { return button.Get(); }
    UiKit::ChestAnimator* ChestAnimator() const { return chestAnimator.Get(); }

    engine::Ref<UiKit::ChestAnimator> chestAnimator;
    engine::Ref<engine::ui::Image> prizeIcon;
    engine::Ref<engine::ui::RichLabel> coinsAmount;
    engine::Ref<engine::ui::Image> coinsImage;
    engine::Ref<engine::render::ParticleSystem> confetti;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::scene::Transform> prizeTransform;
    float prizeShowDuration = 1.f;

protected:
    void OnDestroy() override;

private:
    void SetButtonInteractable(bool on);

    ChestItemState state = ChestItemState::Closed;
};

ENGINE_DECLARE_TYPE(ChestItem);

}  // namespace Modules::UiKit
