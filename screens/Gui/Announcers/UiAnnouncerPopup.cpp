/*
 * Shows a pooled popup and takes its picture through a wait, an entrance, a hold and an exit.
 * Instance finds or opens the popup, OnShow schedules the picture with the authored timing, and
 * SetLabel swaps in the caller's picture and timing and restarts a wait that is still pending.
 * When the wait ends, ShowLabel plays the sequence, whose end closes the popup. A static Ref to
 * the last popup opened this way lets Hide work without the caller holding a pointer.
 */
#include "screens/Gui/Announcers/UiAnnouncerPopup.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/General/Services.h"
#include "services/Hub/ServicesHub.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Managers/UiPopupManager.h"

ENGINE_REGISTER_TYPE(UiAnnouncerPopup) {
    using A = UiAnnouncerPopup;
    r.Name("UiAnnouncerPopup").Base<Modules::UiKit::UiPopup>().Interface<Sprocklet::Game::IAnnouncerPopup>();
    r.Field("icon", &A::icon)
        .Field("delay", &A::delay)
        .Field("animScale", &A::animScale)
        .Field("iconAnimDuration", &A::iconAnimDuration)
        .Field("intervalToHideView", &A::intervalToHideView)
        .Field("confettis", &A::confettis)
        .Field("usuallBackground", &A::usuallBackground)
        .Field("cityBackground", &A::cityBackground);
}

namespace {

// Written by Instance alone, so Hide acts on the popup shown through it and not on one opened by
// other means.
engine::Ref<UiAnnouncerPopup>& Kept() {
    static engine::Ref<UiAnnouncerPopup> instance;
    return instance;
}

// Looked up on each call instead of being stored, so a UI root that came or went since the last
// call is noticed.
Modules::UiKit::UiPopupManager* Popups() {
    auto ui = Modules::General::Services::GetService<Modules::UiKit::IUiManager>();
    return ui ? ui->PopupManager() : nullptr;
}

// Compares identity, not popup id. The cast brings the announcer to the UiPopup base that the list
// holds, as the class has a second base as well.
bool IsOpen(const Modules::UiKit::UiPopupManager& popups, const UiAnnouncerPopup* announcer) {
    const auto& open = popups.ActiveItems();
    return std::any_of(open.begin(), open.end(), [&](const engine::Ref<Modules::UiKit::UiPopup>& p) {
        return p.Get() == static_cast<const Modules::UiKit::UiPopup*>(announcer);
    });
}

}  // namespace

UiAnnouncerPopup* UiAnnouncerPopup::Instance() {
    auto* popups = Popups();
    if (!popups) {
        engine::Log::Error("Announcer: no UI root is running; nothing is announced.");
        return nullptr;
    }
    // A pooled announcer outlives its hide, so "alive" is not "on screen": show it again unless open.
    if (UiAnnouncerPopup* kept = Kept().Get(); kept && IsOpen(*popups, kept)) return kept;
    auto* shown = popups->Show<UiAnnouncerPopup>(Modules::UiKit::UiPopupType::PopupDefinition(PopupId), ShowReason);
    if (!shown) {
        engine::Log::Error(std::string("Announcer: the popup \"") + PopupId + "\" could not be shown.");
        return nullptr;
    }
    Kept() = engine::Ref<UiAnnouncerPopup>(shown);
    return shown;
}

void UiAnnouncerPopup::Hide() {
    UiAnnouncerPopup* kept = Kept().Get();
    if (!kept) return;
    // A pending picture would otherwise start on a popup that has been hidden.
    kept->delayedCall.Kill();
    kept->HideIcon();
    if (auto* popups = Popups()) popups->Hide(kept->ItemType(), HideResult);
}

void UiAnnouncerPopup::OnShow() {
    UiPopup::OnShow();
    // Every show starts from the authored timing; SetLabel replaces it for this announcement.
    playDelay = delay;
    hideInterval = intervalToHideView;
    // The popup is reused, so the confetti choice and the picture of the last announcement are
    // cleared before the new wait begins.
    useConfetti = false;
    HideIcon();
    // Scheduled even if SetLabel is not called, because the end of the picture is what closes the
    // popup.
    SchedulePicture();
}

void UiAnnouncerPopup::SetLabel(const std::shared_ptr<engine::render::Sprite>& sprite, std::optional<float> delayTime,
                                std::optional<float> hideTime, bool confetti, bool isCityBackground) {
    if (auto* image = icon.Get())
        image->SetSprite(sprite);
    else
        engine::Log::Error("Announcer '" + Name() + "' has no icon; the picture is not shown.");
    // An empty optional falls back to the authored value, but 0 is a value of its own: passing 0
    // means no wait, while passing nothing waits the default 0.4 seconds.
    playDelay = delayTime.value_or(delay);
    hideInterval = hideTime.value_or(intervalToHideView);
    useConfetti = confetti;
    if (auto* city = cityBackground.Get()) city->SetActive(isCityBackground);
    if (auto* usual = usuallBackground.Get()) usual->SetActive(!isCityBackground);
    // The start waits for the delay asked for here, not the one in use when the popup showed.
    if (delayedCall.IsActive()) SchedulePicture();
}

void UiAnnouncerPopup::SchedulePicture() {
    // Drops the earlier wait, so OnShow followed by SetLabel leaves one pending start and not two.
    delayedCall.Kill();
    engine::Ref<UiAnnouncerPopup> self(this);
    delayedCall = engine::tween::DelayedCall(
        GetOwner(), playDelay,
        [self] {
            if (self) self->ShowLabel();
        },
        true);
}

void UiAnnouncerPopup::HideIcon() {
    if (auto* image = icon.Get()) image->GetSceneObject().SetActive(false);
}

// Builds and returns the whole run of the picture. With the default values it goes from scale 2 to
// 1 in 0.2 seconds, holds for 0.25 and shrinks to 0 in 0.2, about 0.65 seconds in total.
engine::tween::Sequence UiAnnouncerPopup::ShowLabel() {
    auto* image = icon.Get();
    if (!image) {
        engine::Log::Error("Announcer '" + Name() + "' has no icon; it hides at once.");
        // The popup is normally closed by the end of the sequence; with no icon there is no
        // sequence, so it must be closed here. The caller gets an empty one.
        if (auto* popups = Popups()) popups->Hide(ItemType(), HideResult);
        return {};
    }
    engine::scene::Transform& t = image->GetTransform();
    // Set again for each run, because the previous one left the icon at scale 0.
    t.SetLocalScale(engine::Vector3(animScale, animScale, animScale));
    image->GetSceneObject().SetActive(true);
    if (useConfetti) {
        // The sound is optional: without the service the particles still play.
        if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>())
            sounds->Play("confetti_drop", nullptr);
        for (const auto& confetti : confettis)
            if (auto* particles = confetti.Get()) particles->Play();
    }
    engine::Ref<UiAnnouncerPopup> self(this);
    return engine::tween::NewSequence(GetOwner())
        .Append(engine::tween::Scale(t, 1.f, iconAnimDuration).SetEase(engine::tween::Ease::OutCubic))
        .Join(engine::tween::Fade(*image, 1.f, iconAnimDuration))
        .AppendInterval(hideInterval)
        .Append(engine::tween::Scale(t, 0.f, iconAnimDuration).SetEase(engine::tween::Ease::OutCubic))
        .OnComplete([self] {
            // The popup can be destroyed while the sequence runs, so the Ref is tested before its
            // members are used.
            if (!self) return;
            self->HideIcon();
            // Its own id: a popup opened over the announcer meanwhile stays open.
            if (auto* popups = Popups()) popups->Hide(self->ItemType(), HideResult);
        });
}
