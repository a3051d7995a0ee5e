#pragma once
// The popup "Common" that flashes a picture over the game: a level's one-time announcement of its kind
// or mechanic, and the builder's first opening (with confetti and the city background). The picture
// grows in after a delay, stays a moment and shrinks away, and the popup then hides itself.
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "level/Contracts/IAnnouncerPopup.h"
#include "ui/UiKit/Items/UiPopup.h"

class UiAnnouncerPopup : public engine::content::SerializedComponent<UiAnnouncerPopup, Modules::UiKit::UiPopup>,
                         public Sprocklet::Game::IAnnouncerPopup {
public:
    static constexpr const char* PopupId = "Common";
    static constexpr const char* ShowReason = "show_anouncer_popup";
    static constexpr const char* HideResult = "hide_anouncer_popup";

    UiAnnouncerPopup() = default;
    UiAnnouncerPopup(const UiAnnouncerPopup&) = delete;  // cloned from its registered fields

    // The announcer on screen now; when none is (never shown, hidden or destroyed), the popup "Common"
    // is shown and kept. Null, logged, without a UI root or a "Common" popup.
    static UiAnnouncerPopup* Instance();
    // Hides the icon and the popup "Common" when an announcer exists; a pending picture never starts.
    static void Hide();

    // The picture starts `delayTime` (else `delay`) after this call and stays `hideTime` (else
    // `intervalToHideView`).
    void SetLabel(const std::shared_ptr<engine::render::Sprite>& sprite, std::optional<float> delayTime,
                  std::optional<float> hideTime, bool confetti, bool isCityBackground) override;
    engine::tween::Sequence ShowLabel();

    void OnShow() override;

    float PlayDelay() const { return playDelay; }
    float HideInterval() const { return hideInterval; }
    bool IsLabelPending() const { return delayedCall.IsActive(); }

    // Authored.
    engine::Ref<engine::ui::Image> icon;
    float delay = 0.4f;
    float animScale = 2.f;
    float iconAnimDuration = 0.2f;
    float intervalToHideView = 0.25f;
    std::vector<engine::Ref<engine::render::ParticleSystem>> confettis;
    engine::Ref<engine::scene::SceneObject> usuallBackground;
    engine::Ref<engine::scene::SceneObject> cityBackground;

private:
    void SchedulePicture();
    void HideIcon();

    engine::tween::Tween delayedCall;
    bool useConfetti = false;
    float playDelay = 0.4f;
    float hideInterval = 0.25f;
};

ENGINE_DECLARE_TYPE(UiAnnouncerPopup);
