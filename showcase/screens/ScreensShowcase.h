#pragma once
// A developer scene piece for the game's screens, next to the UI kit's showcase (which stands the UI
// root up on the same first frame, before this one): attaches the game's fade and popups to the root,
// then plays one act for the headless runner to photograph.
//   "WaveFade": a wave FadeInOut at once.
//   "NoThanks": the composite button's no-thanks comes back late; tapping it counts the money up.
//   "Announcer": the announcer "Common" with `announcerSprite`.
//   "Caption": the tutorial caption template under `captionRoot`, pulsing.
//   "TicketsPanel" / "FadePanel": the older panel's template under `captionRoot`, shown with `reward`
//   tickets / run with 0.5 s fades.
//   anything else: the game's popups only (a SettingsButton in the scene opens "Settings").
#include <memory>
#include <string>

#include "engine/content/SerializedComponent.h"
#include "engine/render/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "screens/Gui/Buttons/CustomRewardedButtons.h"
#include "screens/Gui/Common/CustomMoneyWidget.h"

namespace Vexo::Gui::Dev {

class ScreensShowcase : public engine::content::SerializedComponent<ScreensShowcase> {
public:
    ScreensShowcase() = default;
    ScreensShowcase(const ScreensShowcase&) = delete;  // cloned from its registered fields

    std::string act;
    engine::Ref<CustomCompositeRewardVideoButton> compositeButton;
    engine::Ref<engine::ui::Button> noThanksButton;
    engine::Ref<::Gui::Common::CustomMoneyWidget> moneyWidget;
    int money = 0;
    int reward = 0;
    std::shared_ptr<engine::render::Sprite> announcerSprite;
    engine::Ref<engine::scene::Transform> captionRoot;
    std::string captionText = "label_tutorial_drag_to_connect";

protected:
    void OnFirstFrame() override;

private:
    void StartNoThanks();
    void NoThanksClicked();
    void StartCaption();
    void StartPanel();
};

ENGINE_DECLARE_TYPE(ScreensShowcase);
}  // namespace Vexo::Gui::Dev
