/*
 * Runs the level-result screen as a chain of delayed calls, tweens and callbacks. Initialize
 * copies the settings into run state, pays the level's stars at once and schedules SetStars, which
 * animates the star row and then reveals the offer of the first part. With stars first, each
 * landing star is counted there; with coins first, counting waits until the coin payment leads to
 * SwitchCoinsToStars and StarsProgress. Counting goes through FillRewardProgress, which raises
 * currentStarsCount and reacts when it reaches starsToUnlock. That count drives the display, while
 * the stored totals change through the settings' callbacks.
 */
#include "meta/Result/UiScreenResultUnlock.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/General/Services.h"
#include "meta/Common/SceneToggles.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "services/Interfaces/IBuilderProgress.h"
#include "ui/UiKit/Ads/IUiAdsController.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Money/CoinsFlightController.h"
#include "ui/UiKit/Money/MoneyWidget.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Modules::UiKit {

using S = UiScreenResultUnlock;

// Clones are built from registered fields, so a new field of the slot has to be added here, and in
// RemapReferences too if it is a reference.
ENGINE_REGISTER_TYPE(UiScreenResultUnlock::LevelCompleteStar) {
    r.Name("Modules.UiKit.UiScreenResultUnlock+LevelCompleteStar")
        .Constructor<>()
        .Field("back", &S::LevelCompleteStar::back)
        .Field("icon", &S::LevelCompleteStar::icon)
        .Field("particle", &S::LevelCompleteStar::particle);
}

ENGINE_REGISTER_TYPE(UiScreenResultUnlock) {
    r.Name("Modules.UiKit.UiScreenResultUnlock").Base<UiScreen>();
    // Only authored fields are listed. Run state such as currentStarsCount or wasHidden stays out,
    // so a clone starts from the defaults in the header and gets its values from Initialize.
    r.Field("starsRoot", &S::starsRoot)
        .Field("stars", &S::stars)
        .Field("starsScaleCurve", &S::starsScaleCurve)
        .Field("starsAnimationDuration", &S::starsAnimationDuration)
        .Field("starsAnimationTimeOffset", &S::starsAnimationTimeOffset)
        .Field("starsFlightController", &S::starsFlightController)
        .Field("coinsRewardedButton", &S::coinsRewardedButton)
        .Field("starsRewardedButton", &S::starsRewardedButton)
        .Field("coinsRewardedButtonObject", &S::coinsRewardedButtonObject)
        .Field("starsRewardedButtonObject", &S::starsRewardedButtonObject)
        .Field("coinsRewardButtonGroup", &S::coinsRewardButtonGroup)
        .Field("starsRewardButtonGroup", &S::starsRewardButtonGroup)
        .Field("buttonShowHideDelay", &S::buttonShowHideDelay)
        .Field("moneyRewardMultiplierLabel", &S::moneyRewardMultiplierLabel)
        .Field("starsContinueButton", &S::starsContinueButton)
        .Field("coinsContinueButton", &S::coinsContinueButton)
        .Field("builderButton", &S::builderButton)
        .Field("showValuesOnButtons", &S::showValuesOnButtons)
        .Field("starsRewardedCount", &S::starsRewardedCount)
        .Field("starsFreeCount", &S::starsFreeCount)
        .Field("coinsFreeCount", &S::coinsFreeCount)
        .Field("starsRewardRoot", &S::starsRewardRoot)
        .Field("shapeImageTransform", &S::shapeImageTransform)
        .Field("rewardImage", &S::rewardImage)
        .Field("rewardBackImage", &S::rewardBackImage)
        .Field("starsCountLabel", &S::starsCountLabel)
        .Field("receiveCurve", &S::receiveCurve)
        .Field("receiveScale", &S::receiveScale)
        .Field("receiveDuration", &S::receiveDuration)
        .Field("canOverChargeProgress", &S::canOverChargeProgress)
        .Field("hammerFrontImage", &S::hammerFrontImage)
        .Field("hammerBackImage", &S::hammerBackImage)
        .Field("startParticles", &S::startParticles)
        .Field("rewardParticle", &S::rewardParticle)
        .Field("starSounds", &S::starSounds)
        .Field("fireworks", &S::fireworks)
        .Field("confettiDropSound", &S::confettiDropSound)
        .Field("moneyWidget", &S::moneyWidget)
        .Field("moneyRewardComponent", &S::moneyRewardComponent)
        .Field("moneyRewardLabel", &S::moneyRewardLabel)
        .Field("starsAppearanceDelay", &S::starsAppearanceDelay)
        .Field("unlockPopupDelay", &S::unlockPopupDelay)
        .Field("screenHideDelay", &S::screenHideDelay)
        .Field("screenSwitchDelay", &S::screenSwitchDelay)
        .Field("errorSpriteBack", &S::errorSpriteBack)
        .Field("errorSpriteFront", &S::errorSpriteFront);
}

namespace {

void SetText(const engine::Ref<engine::ui::RichLabel>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

// Clear drops the particles left from an earlier run, so each Play starts from an empty system.
void Restart(const engine::Ref<engine::render::ParticleSystem>& particle) {
    if (auto* p = particle.Get()) {
        p->Clear();
        p->Play();
    }
}

template <class Button>
void SetOfferInteractable(const engine::Ref<Button>& button, bool on) {
    if (auto* b = button.Get()) b->SetInteractable(on);
}

// A curve without keys would hold every eased tween at its start: the default ease stands in.
template <class Tween>
Tween& EaseBy(Tween& tween, const engine::anim::AnimationCurve& curve) {
    if (curve.Length() > 0) tween.SetEase(curve);
    return tween;
}

}  // namespace

void UiScreenResultUnlock::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    // The star slots are records: the registry's remapping does not reach into them.
    for (auto& star : stars) {
        remapper.Remap(star.back);
        remapper.Remap(star.icon);
        remapper.Remap(star.particle);
    }
}

// The member shares ownership of the service, so the returned raw pointer holds as long as the
// screen keeps it. The result is null while no service is registered.
General::Abstraction::ISoundManager* UiScreenResultUnlock::SoundManager() {
    if (!soundManager) soundManager = General::Services::SoundManager();
    return soundManager.get();
}

// Can return null when neither counter exists, so callers test the result each time.
MoneyWidget* UiScreenResultUnlock::MoneyWidgetInUse() const {
    if (auto* own = moneyWidget.Get()) return own;
    auto root = UiManager();
    return root ? root->MoneyWidget() : nullptr;
}

// The call is tied to the owner and targeted at the screen, which is why the functions passed here
// capture a bare `this`. Callbacks handed to ads, popups or flight controllers capture an
// engine::Ref instead and test it.
void UiScreenResultUnlock::After(float delay, std::function<void()> fn) {
    engine::tween::DelayedCall(GetOwner(), delay, std::move(fn), true).SetTarget(this);
}

// 1, 2: the enable and disable steps.

void UiScreenResultUnlock::OnEnable() {
    UiScreen::OnEnable();
    const auto owner = GetOwner();
    // The subscriptions name small private forwarders rather than the virtual steps. An override
    // in a derived screen is still reached through the forwarder, and OnDisable can remove exactly
    // the same member pointer.
    if (auto* coins = coinsRewardedButton.Get()) {
        coins->OnSkipButtonClick.Add(owner, engine::Delegate<void()>(this, &S::CoinsSkip));
        coins->OnRewardedVideoButtonShow.Add(owner, {this, &S::CoinsAnswer});
    }
    if (auto* starsOffer = starsRewardedButton.Get()) {
        starsOffer->OnSkipButtonClick.Add(owner, engine::Delegate<void()>(this, &S::StarsSkip));
        starsOffer->OnRewardedVideoButtonShow.Add(owner, {this, &S::StarsAnswer});
    }
    // The continue button shares its handler with the skip button of the stars offer, so both
    // leave the stars part in the same way.
    if (auto* button = starsContinueButton.Get())
        button->onClick.AddListener(owner, engine::Delegate<void()>(this, &S::StarsSkip));
    if (auto* button = builderButton.Get())
        button->onClick.AddListener(owner, engine::Delegate<void()>(this, &S::BuilderClick));
    if (auto* widget = MoneyWidgetInUse())
        widget->OnFlightEnd.Add(owner, engine::Delegate<void()>(this, &S::FlightEnd));
}

// Mirrors OnEnable entry by entry. A subscription added there but not removed here would be
// doubled by the next enable, and a doubled coins handler would mean a doubled payment.
void UiScreenResultUnlock::OnDisable() {
    UiScreen::OnDisable();
    if (auto* coins = coinsRewardedButton.Get()) {
        coins->OnSkipButtonClick.Remove(this, &S::CoinsSkip);
        coins->OnRewardedVideoButtonShow.Remove(this, &S::CoinsAnswer);
    }
    if (auto* starsOffer = starsRewardedButton.Get()) {
        starsOffer->OnSkipButtonClick.Remove(this, &S::StarsSkip);
        starsOffer->OnRewardedVideoButtonShow.Remove(this, &S::StarsAnswer);
    }
    if (auto* button = starsContinueButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &S::StarsSkip));
    if (auto* button = builderButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &S::BuilderClick));
    // The counter may belong to the UI root rather than to this screen, so it can go on raising
    // events while the screen is disabled.
    if (auto* widget = MoneyWidgetInUse()) widget->OnFlightEnd.Remove(this, &S::FlightEnd);
}

// 3.

void UiScreenResultUnlock::Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                                      std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    UiScreen::Initialize(settings, std::move(stateEvents));
    auto result = std::dynamic_pointer_cast<IResultUnlockSettings>(settings);
    // The cast also gives null for null settings, so those end in the same exception.
    if (!result) throw engine::InvalidCastException("The result screen needs IResultUnlockSettings");
    customSettings = result;
    // These flags are reset because the screen can be initialized again for another showing;
    // without it, a wasHidden left from the last one would make Hide refuse to close.
    canSwitchStars = true;
    wasStarsGot = false;
    wasHidden = false;

    onScreenHide = result->OnHide();
    starsReward = result->StarsReward();
    coinsReward = result->CoinsReward();
    onGetStars = result->OnGetStars();
    onGetCoins = result->OnGetCoins();
    onGetCoinsAd = result->OnGetCoinsAd();
    // Read before onGetStars pays the level's stars further down, so this is the count without
    // them. The animation then adds them one at a time.
    currentStarsCount = result->CurrentStarsCount();
    coinsRewardMultiplier = result->CoinsRewardMultiplier();
    starsToUnlock = result->CurrentShapeStarsCount();
    onRewardComplete = result->OnRewardComplete();
    // Kept as a function, unlike starsToUnlock, because it is asked again after an unlock, when
    // the next target is needed.
    nextShapeStarsCount = result->NextShapeStarsCount();
    rewardImageSettings = result->GetRewardImageSettings();
    nextRewardImageSettings = result->NextRewardImageSettings();
    firstShowStarsReward = result->FirstShowStarsReward();
    starsRewardType = result->GetStarsRewardType();
    fillBuilderRewardSettings = result->FillBuilderRewardSettings();
    getCurrency = result->GetCurrency();

    useAdWatch = false;
    coinsRewardAmount = 0;
    // Both button groups start transparent. SetStars fades in the group of the first part, and the
    // other one appears when the parts switch.
    if (auto* group = coinsRewardButtonGroup.Get()) group->SetAlpha(0.f);
    if (auto* group = starsRewardButtonGroup.Get()) group->SetAlpha(0.f);
    SetObjectActive(builderButton, false);
    SetOfferInteractable(starsRewardedButton, false);
    if (auto* widget = MoneyWidgetInUse()) widget->Initialize(getCurrency ? getCurrency() : 0);
    if (auto* coins = coinsRewardedButton.Get()) coins->Initialize(CoinsPlacement);
    if (auto* starsOffer = starsRewardedButton.Get()) starsOffer->Initialize(StarsPlacement);

    SetStarsRewardAvailability();

    if (!firstShowStarsReward) {
        SetText(moneyRewardLabel, std::to_string(coinsReward));
        if (starsRewardType == StarsRewardType::Builder && fillBuilderRewardSettings) {
            // The hammer pictures and the builder's next price replace the values from the
            // settings. This has to happen before ShowProgress and SetRewardImage below, which
            // display them.
            rewardImageSettings.rewardImage = hammerFrontImage;
            rewardImageSettings.rewardBackImage = hammerBackImage;
            if (auto builder = General::Services::GetService<Builder::IBuilderProgress>())
                starsToUnlock = builder->GetNextUnlockPrice();
            else
                engine::Log::Error("The result screen finds no builder service; the stars target stays " +
                                   std::to_string(starsToUnlock) + ".");
        }
    }

    if (showValuesOnButtons) {
        // Only the part the video adds is shown, since the base coins are paid either way. With 50
        // coins and a multiplier of 3 the label reads "+100"; without values on the buttons it
        // reads "x3".
        const std::string extraCoins = "+" + std::to_string(coinsReward * (coinsRewardMultiplier - 1));
        SetText(moneyRewardMultiplierLabel, extraCoins);
        SetText(coinsFreeCount, extraCoins);
        const std::string extraStars = "+" + std::to_string(StarsRewardCount);
        SetText(starsRewardedCount, extraStars);
        SetText(starsFreeCount, extraStars);
    } else {
        SetText(moneyRewardMultiplierLabel, "x" + std::to_string(coinsRewardMultiplier));
    }

    ShowProgress(currentStarsCount);
    if (starsRewardType != StarsRewardType::None)
        SetRewardImage(rewardImageSettings.rewardImage, rewardImageSettings.rewardBackImage);

    SwitchScreenComponents(firstShowStarsReward);

    // The slots are made invisible now, because SetStars runs only after starsAppearanceDelay and
    // the row would otherwise be seen complete before its animation.
    for (auto& star : stars) {
        if (auto* back = star.back.Get()) back->SetAlpha(0.f);
        if (auto* icon = star.icon.Get()) icon->GetTransform().SetLocalScale({0.f, 0.f, 0.f});
    }
    for (const auto& particle : startParticles) {
        Restart(particle);
        PlaySound(confettiDropSound, SoundManager());
    }
    // The whole star reward is paid here, before any star is animated, so closing the screen early
    // loses none of it. The later animation only moves the displayed count.
    if (onGetStars) onGetStars(starsReward);
    After(starsAppearanceDelay, [this] { SetStars(); });
}

// The fill is clamped but the label is not: 7 of 10 fills 0.7 and reads "7/10", while 12 of 10
// fills 1 and reads "12/10".
void UiScreenResultUnlock::ShowProgress(int count) {
    // A target of 0 or less fills nothing (never a division by zero).
    const float fill =
        starsToUnlock > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(starsToUnlock), 0.f, 1.f) : 0.f;
    if (auto* image = rewardImage.Get()) image->SetFillAmount(fill);
    SetText(starsCountLabel, std::to_string(count) + "/" + std::to_string(starsToUnlock));
}

// 4, 5.

void UiScreenResultUnlock::OnShow() {
    UiScreen::OnShow();
    // The ad's answer can come after the screen is gone, so the callback holds a reference that is
    // tested before use rather than a bare `this`.
    engine::Ref<S> self(this);
    if (auto ads = General::Services::GetService<IUiAdsController>())
        ads->TryShowBeforeResultInterstitial([self](AdActionResultType answer) {
            if (self) self->ResultOpenAd_OnShow(answer);
        });
}

void UiScreenResultUnlock::OnHide() {
    UiScreen::OnHide();
    engine::Ref<S> self(this);
    if (auto ads = General::Services::GetService<IUiAdsController>())
        ads->TryShowAfterResultInterstitial([self](AdActionResultType answer) {
            if (self) self->GalleryHideAd_OnShow(answer);
        });
}

// 6.

void UiScreenResultUnlock::Hide(const std::string& result) {
    // Once per showing: a second hide would close the flow state after this one as well.
    if (wasHidden) {
        engine::Log::Warning("The result screen is already hidden; '" + result + "' is ignored.");
        return;
    }
    // Set before anything is called, so that a callback which asks to hide again during this hide
    // is turned away by the check above.
    wasHidden = true;
    // A local copy keeps the callback usable even if hiding changes or destroys the screen. It
    // also runs when no UI root was found, so whoever waits for the close is still told.
    auto callback = onScreenHide;
    if (auto root = UiManager())
        root->Hide(ItemType().Id(), result, nullptr, nullptr);
    else
        engine::Log::Error("The result screen cannot hide: no UI root is registered.");
    if (callback) callback();
}

// 7.

void UiScreenResultUnlock::StarsProgress() {
    // Counts the level's stars when the coins part came first: a copy of each earned star flies
    // from the row to the reward picture and adds one on arrival. The offer stays hidden until the
    // flights are over.
    if (auto* group = starsRewardButtonGroup.Get()) group->SetAlpha(0.f);
    if (auto* row = starsRoot.Get()) row->GetTransform().SetAsLastSibling();
    // A negative reward gives 0 flights, and a reward of 5 with 3 slots gives 3, so only those 3
    // are added to the displayed count.
    const int count = std::clamp(starsReward, 0, static_cast<int>(stars.size()));
    if (count < starsReward)
        engine::Log::Warning("The result screen has " + std::to_string(stars.size()) + " star slots for " +
                             std::to_string(starsReward) + " stars; the others are not flown.");
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetTarget(this);
    // The target position is taken once, when the sequence is built; the flights do not follow the
    // picture if it moves afterwards.
    const engine::Vector3 target = rewardImage ? rewardImage->GetTransform().Position() : engine::Vector3{};
    for (int i = 0; i < count; ++i) {
        auto* icon = stars[static_cast<std::size_t>(i)].icon.Get();
        if (!icon) continue;
        // A copy flies, so the original icon stays in its slot. It is created under the same
        // parent and starts from the icon's current state, so SetStars must have scaled the icon
        // up by then.
        auto& copy = engine::scene::Instantiate(&icon->GetSceneObject(), icon->GetTransform().Parent());
        engine::Ref<engine::scene::SceneObject> copyRef(&copy);
        auto move = engine::tween::Move(copy.GetTransform(), target, starsAnimationDuration);
        // With the default 0.3 and 0.1, star 0 leaves at 0.3 s and star 2 at 0.5 s, arriving at
        // 0.8 s.
        const float at = starsAnimationDuration + starsAnimationTimeOffset * static_cast<float>(i);
        sequence.Insert(at, EaseBy(move, starsScaleCurve));
        sequence.InsertCallback(at + starsAnimationDuration, [this, i, copyRef] {
            UpdateProgress(i);
            // The copy is held by reference because it may already be gone when the callback runs.
            // UpdateProgress takes the original icon as its flight source, so the copy can be
            // destroyed right after it.
            if (auto* c = copyRef.Get()) engine::scene::Destroy(c);
        });
    }
    // For 3 stars and the default times this falls at 0.3 + 0.1 * 6 = 0.9 s, just after the last
    // arrival at 0.8 s. That order holds while four time offsets are longer than one animation
    // duration, so change the two values together.
    sequence.InsertCallback(
        starsAnimationDuration + starsAnimationTimeOffset * static_cast<float>(starsReward + 3), [this] {
            engine::Ref<S> self(this);
            if (auto* group = starsRewardButtonGroup.Get()) {
                engine::tween::Fade(*group, 1.f, buttonShowHideDelay).SetTarget(this).OnComplete([self] {
                    // The count is tested when the fade ends, not when it starts. If the stars
                    // have already reached the target, the extra-stars offer stays disabled.
                    if (self && self->currentStarsCount < self->starsToUnlock)
                        SetOfferInteractable(self->starsRewardedButton, true);
                });
            } else if (currentStarsCount < starsToUnlock) {
                SetOfferInteractable(starsRewardedButton, true);
            }
        });
}

// 8.

void UiScreenResultUnlock::SetStars() {
    // Plays the entrance of the star row: the backs of all slots fade in together, then the earned
    // icons scale up one after another, each with its effect. Slots beyond the reward keep an
    // empty back.
    PlaySound(fireworks, SoundManager());
    const int count = std::clamp(starsReward, 0, static_cast<int>(stars.size()));
    for (auto& star : stars) {
        if (auto* back = star.back.Get()) back->SetAlpha(0.f);
        if (auto* icon = star.icon.Get()) icon->GetTransform().SetLocalScale({0.f, 0.f, 0.f});
    }
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetTarget(this);
    for (auto& star : stars)
        if (auto* back = star.back.Get()) sequence.Insert(0.f, engine::tween::Fade(*back, 1.f, starsAnimationDuration));
    for (int j = 0; j < count; ++j) {
        // Icons start once the backs are in. With the defaults, icon 0 grows from 0.3 s to 0.6 s
        // and icon 2 from 0.5 s to 0.8 s.
        const float at = starsAnimationDuration + starsAnimationTimeOffset * static_cast<float>(j);
        if (auto* icon = stars[static_cast<std::size_t>(j)].icon.Get()) {
            auto scale = engine::tween::Scale(icon->GetTransform(), 1.f, starsAnimationDuration);
            sequence.Insert(at, EaseBy(scale, starsScaleCurve));
        }
        sequence.InsertCallback(at + starsAnimationDuration, [this, j] {
            // With coins first, only the sound and particles play here, because StarsProgress
            // counts the same stars later. Counting in both places would show 6 stars for a reward
            // of 3.
            if (firstShowStarsReward)
                UpdateProgress(j);
            else
                PlayStarsEffect(j);
        });
    }
    const auto& offer = firstShowStarsReward ? starsRewardedButton : coinsRewardedButton;
    SetOfferInteractable(offer, true);
    // Copied into the completion callback by value, so the group chosen now is the one that fades
    // in after the last star.
    engine::Ref<engine::ui::CanvasGroup> group = firstShowStarsReward ? starsRewardButtonGroup : coinsRewardButtonGroup;
    const float fade = buttonShowHideDelay;
    sequence.OnComplete([this, group, fade] {
        if (auto* g = group.Get()) engine::tween::Fade(*g, 1.f, fade).SetTarget(this);
    });
}

// 9, 10.

void UiScreenResultUnlock::UpdateProgress(int starIndex) {
    // The effect plays at once, but the count may lag behind it: when a flight is started,
    // progress is added from the controller's callback. Without an active target, controller or
    // icon, the star is counted directly, so none is lost.
    PlayStarsEffect(starIndex);
    auto* controller = starsFlightController.Get();
    auto* icon = starIndex >= 0 && starIndex < static_cast<int>(stars.size())
                     ? stars[static_cast<std::size_t>(starIndex)].icon.Get()
                     : nullptr;
    if (isStarsRewardActive && controller && icon) {
        engine::Ref<S> self(this);
        controller->ProcessCoinsAnimation(icon->GetTransform(), [self] {
            if (self) self->FillRewardProgress(1);
        });
    } else {
        FillRewardProgress(1);
    }
}

void UiScreenResultUnlock::PlayStarsEffect(int starIndex) {
    // Sounds and slots are separate authored lists that can differ in length, so each is checked
    // on its own. A star without a sound still gets its particles.
    if (starIndex >= 0 && starIndex < static_cast<int>(starSounds.size()))
        PlaySound(starSounds[static_cast<std::size_t>(starIndex)], SoundManager());
    if (starIndex >= 0 && starIndex < static_cast<int>(stars.size()))
        Restart(stars[static_cast<std::size_t>(starIndex)].particle);
}

// 11.

void UiScreenResultUnlock::PulseShape() {
    auto* shape = shapeImageTransform.Get();
    if (!shape) return;
    // A pulse that starts while one runs starts from the rest scale, so the shape never grows.
    if (!shapeScaleKnown) {
        // The rest scale is recorded once, before the first pulse changes it. Reading it again
        // during a pulse would take an enlarged scale as the new rest.
        shapeBaseScale = shape->LocalScale();
        shapeScaleKnown = true;
    }
    if (pulseTween.IsActive()) pulseTween.Kill();
    shape->SetLocalScale(shapeBaseScale);
    // Two yoyo loops go out to the enlarged scale and back, so a finished pulse ends at the rest
    // scale. With the default 1.15 a shape at scale 1 peaks at 1.15.
    pulseTween = engine::tween::Scale(*shape, shapeBaseScale * receiveScale, receiveDuration);
    EaseBy(pulseTween, receiveCurve).SetLoops(2, engine::tween::LoopType::Yoyo).SetTarget(this);
}

// The one place where the shown count rises. In this class it is called with 1 for each star, so a
// target is met exactly and not jumped over, and with 0 to redraw after an unlock.
void UiScreenResultUnlock::FillRewardProgress(int starsCount) {
    currentStarsCount += starsCount;
    if (starsToUnlock <= 0) return;
    // Stars past the target are still added to currentStarsCount but leave the fill alone. They
    // matter later: GiveRewardToUser subtracts only the target and carries the surplus over.
    if (currentStarsCount <= starsToUnlock) {
        ShowProgress(currentStarsCount);
        PulseShape();
        if (starsRewardType == StarsRewardType::Content && currentStarsCount == starsToUnlock) {
            GiveRewardToUser();
        } else if (starsRewardType == StarsRewardType::Builder && currentStarsCount >= starsToUnlock) {
            // For the builder, reaching the target unlocks nothing here. The player gets a single
            // button to leave by, and the offer and continue buttons make way for it.
            SetObjectActive(builderButton, true);
            SetObjectActive(starsRewardedButtonObject, false);
            SetObjectActive(starsContinueButton, false);
        }
        return;
    }
    if (canOverChargeProgress) {
        SetText(starsCountLabel, std::to_string(currentStarsCount) + "/" + std::to_string(starsToUnlock));
        PulseShape();
    }
}

// 12.

void UiScreenResultUnlock::GiveRewardToUser() {
    // Holds back SwitchStarsToCoins until the popup has closed, so the coins part cannot open over
    // a pending unlock.
    canSwitchStars = false;
    Restart(rewardParticle);
    PlaySound(confettiDropSound, SoundManager());
    After(unlockPopupDelay, [this] {
        // Subtracting happens after the delay, so stars that land meanwhile count. From 9 with 3
        // earned and a target of 10, the first star starts the unlock, the others bring the count
        // to 12, and 2 remain.
        const int target = starsToUnlock;
        currentStarsCount -= target;
        // A negative amount takes the spent stars out of the stored total through the same
        // callback that paid them in, keeping it in step with the displayed count.
        if (onGetStars) onGetStars(-target);
        auto popup = std::make_shared<PopupUnlockSettings>();
        popup->rewardSprite = rewardImageSettings.rewardImage ? rewardImageSettings.rewardImage : errorSpriteFront;
        engine::Ref<S> self(this);
        popup->onScreenHide = [self] {
            if (!self) return;
            S& screen = *self.Get();
            // Called before the next picture and target are requested, so those callbacks can
            // already take the completed reward into account.
            if (screen.onRewardComplete) screen.onRewardComplete();
            if (screen.nextRewardImageSettings) {
                screen.rewardImageSettings = screen.nextRewardImageSettings();
                screen.SetRewardImage(screen.rewardImageSettings.rewardImage,
                                      screen.rewardImageSettings.rewardBackImage);
            }
            // A target of 0 stands for no further target: the offer becomes unavailable and
            // FillRewardProgress returns before drawing.
            screen.starsToUnlock = screen.nextShapeStarsCount ? screen.nextShapeStarsCount() : 0;
            // Needs the new starsToUnlock, so it must stay below the assignment.
            screen.SetStarsRewardAvailability();
            screen.FillRewardProgress(0);
            // Must come before SwitchStarsToCoins, which does nothing while this flag is false. If
            // the player has not left the stars part yet, wasStarsGot is still false and the
            // screen stays on it.
            screen.canSwitchStars = true;
            if (screen.firstShowStarsReward)
                screen.SwitchStarsToCoins();
            else
                screen.Hide("get");
        };
        if (auto root = UiManager())
            root->Show(UiPopupType::Unlock, "reward_on_result", popup, nullptr);
        else
            engine::Log::Error("The result screen cannot show 'Unlock': no UI root is registered.");
    });
}

// 13.

void UiScreenResultUnlock::SwitchScreenComponents(bool isStarsPart) {
    if (!firstShowStarsReward && isStarsPart && (starsRewardType == StarsRewardType::None || starsToUnlock <= 0)) {
        Hide("close_no_extra");
        return;
    }
    // The star row stays visible in both parts. The shape and the money objects are exclusive, one
    // shown for stars and the other for coins.
    SetObjectActive(starsRoot, true);
    SetObjectActive(shapeImageTransform, isStarsPart);
    if (!isStarsPart) {
        SetObjectActive(builderButton, false);
        SetObjectActive(starsRewardedButtonObject, false);
        SetObjectActive(starsContinueButton, false);
    } else if (starsRewardType != StarsRewardType::Builder || currentStarsCount + starsReward < starsToUnlock) {
        // The level's stars are not in currentStarsCount yet at this point, so the sum above is
        // the final tally. For the builder, 5 + 3 against 10 leads to this branch, while 8 + 3
        // goes straight to the builder button.
        SetObjectActive(starsRewardedButtonObject, isStarsRewardActive);
        SetObjectActive(starsContinueButton, !isStarsRewardActive);
    } else {
        SetObjectActive(builderButton, true);
        SetObjectActive(starsRewardedButtonObject, false);
    }
    SetObjectActive(moneyRewardComponent, !isStarsPart);
    SetObjectActive(coinsRewardedButtonObject, !isStarsPart);
    // With stars first, SetStars does the counting, so the flights run only when the stars part
    // follows the coins.
    if (isStarsPart && !firstShowStarsReward) StarsProgress();
}

// 14, 15.

void UiScreenResultUnlock::SetRewardImage(std::shared_ptr<engine::render::Sprite> rewardSprite,
                                          std::shared_ptr<engine::render::Sprite> rewardBackSprite) {
    // A missing sprite is replaced by the authored error sprite, so the image never keeps the
    // picture of an earlier reward.
    if (auto* image = rewardImage.Get()) image->SetSprite(rewardSprite ? rewardSprite : errorSpriteFront);
    if (auto* image = rewardBackImage.Get()) image->SetSprite(rewardBackSprite ? rewardBackSprite : errorSpriteBack);
}

// Handles one bonus star: it flies from the offer's button and is counted when the controller
// calls back. If the controller or button is missing, it is counted at once.
void UiScreenResultUnlock::StartBonusStarsAnimation() {
    auto* controller = starsFlightController.Get();
    auto* offer = starsRewardedButton.Get();
    if (controller && offer) {
        engine::Ref<S> self(this);
        controller->ProcessCoinsAnimation(offer->GetTransform(), [self] {
            if (self) self->FillRewardProgress(1);
        });
    } else {
        FillRewardProgress(1);
    }
}

// 16, 17.

void UiScreenResultUnlock::FadeGroupsInTurn(engine::ui::CanvasGroup* out, engine::ui::CanvasGroup* in) {
    // Appended steps run one after another, so with the default 0.2 the new group starts to show
    // at 0.2 s and is full at 0.4 s. A missing group is left out and the other still fades.
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetTarget(this);
    if (out) sequence.Append(engine::tween::Fade(*out, 0.f, buttonShowHideDelay));
    if (in) sequence.Append(engine::tween::Fade(*in, 1.f, buttonShowHideDelay));
}

void UiScreenResultUnlock::SwitchStarsToCoins() {
    // Two conditions must meet: the player has left the stars part or earned the video's stars,
    // and no unlock is pending. A press during an unlock is remembered in wasStarsGot, and the
    // popup's closing callback tries again.
    if (!canSwitchStars || !wasStarsGot) return;
    SetOfferInteractable(coinsRewardedButton, true);
    // Written here because Initialize fills this label only when the coins part comes first.
    SetText(moneyRewardLabel, std::to_string(coinsReward));
    SwitchScreenComponents(false);
    FadeGroupsInTurn(starsRewardButtonGroup.Get(), coinsRewardButtonGroup.Get());
}

void UiScreenResultUnlock::SwitchCoinsToStars() {
    // Disabled before the flights begin; StarsProgress enables it again at its end if the target
    // is still open.
    SetOfferInteractable(starsRewardedButton, false);
    SwitchScreenComponents(true);
    FadeGroupsInTurn(coinsRewardButtonGroup.Get(), starsRewardButtonGroup.Get());
}

// 18.

void UiScreenResultUnlock::SetStarsRewardAvailability() {
    // The offer makes sense while the target is out of reach or another one follows. With 5 stars,
    // 3 earned and a target of 10 it is active; with 7 and 3 the target is met, so it depends on
    // the next target being above 0.
    isStarsRewardActive = starsToUnlock > 0 && (currentStarsCount + starsReward < starsToUnlock ||
                                                (nextShapeStarsCount && nextShapeStarsCount() > 0));
    SetObjectActive(starsRewardRoot, isStarsRewardActive);
    SetObjectActive(starsRewardedButtonObject, isStarsRewardActive);
    SetObjectActive(starsContinueButton, !isStarsRewardActive);
}

// 21 to 26.

void UiScreenResultUnlock::CoinsRewardedButton_OnRewardButtonClick(ShowingAdsState, AdActionResultType result, float) {
    // Any answer other than Success changes nothing, so the player can still try again or skip.
    if (result != AdActionResultType::Success) return;
    useAdWatch = true;
    if (coinsRewardMultiplier > 1) {
        // Only the bonus goes through the video's callback. For 50 coins and a multiplier of 3
        // that is 100, and the skip step called at the end pays the base 50, making 150.
        // coinsRewardAmount holds just the bonus.
        const int extra = coinsReward * (coinsRewardMultiplier - 1);
        engine::Log::Info("--- coinsRewardAmount " + std::to_string(coinsRewardAmount) +
                          " coinsReward: " + std::to_string(coinsReward));
        // The start-up settings leave the video's payment unset: only the base coins are paid then.
        if (onGetCoinsAd) onGetCoinsAd(extra, "finish_level", "bonus_reward_ad");
        coinsRewardAmount += extra;
        engine::Log::Info("--- coinsRewardAmount " + std::to_string(coinsRewardAmount) +
                          " coinsReward: " + std::to_string(coinsReward));
    }
    CoinsRewardedButton_OnSkipButtonClick();
}

void UiScreenResultUnlock::StarsRewardedButton_OnRewardButtonClick(ShowingAdsState, AdActionResultType result, float) {
    if (result != AdActionResultType::Success) return;
    wasStarsGot = true;
    // The offer disappears before anything is paid, so it cannot be taken a second time.
    SetObjectActive(starsRewardedButtonObject, false);
    // All bonus stars are paid in one call, while the display adds them singly. With the default
    // offset they start at 0, 0.1 and 0.2 s, and the continue button is considered at 0.3 s.
    if (onGetStars) onGetStars(StarsRewardCount);
    StartBonusStarsAnimation();
    for (int k = 1; k < StarsRewardCount; ++k)
        After(starsAnimationTimeOffset * static_cast<float>(k), [this] { StartBonusStarsAnimation(); });
    After(starsAnimationTimeOffset * static_cast<float>(StarsRewardCount), [this] {
        // When the target has been reached, the way on comes from FillRewardProgress instead: the
        // builder button or the unlock popup.
        if (currentStarsCount < starsToUnlock) SetObjectActive(starsContinueButton, true);
    });
}

void UiScreenResultUnlock::CoinsRewardedButton_OnSkipButtonClick() {
    // Disabled first, so a second press during the delay below cannot pay the base coins again.
    SetOfferInteractable(coinsRewardedButton, false);
    if (onGetCoins) onGetCoins(coinsReward, "finish_level", "reward");
    Restart(rewardParticle);
    if (auto* widget = MoneyWidgetInUse())
        if (auto* source = moneyRewardComponent.Get()) widget->CreateVisualMoney(source->GetTransform(), 0);
    // With stars first, the coins are the last part and the screen closes. Otherwise the stars
    // part is still to come. The delay leaves time for the coin effects.
    if (firstShowStarsReward)
        After(screenHideDelay, [this] { Hide("close_no_extra"); });
    else
        After(screenSwitchDelay, [this] { SwitchCoinsToStars(); });
}

void UiScreenResultUnlock::BuilderButton_OnClick() {
    Hide("close_builder");
}

void UiScreenResultUnlock::StarsRewardedButton_OnSkipButtonClick() {
    // Set before the switch, which refuses to run without it.
    wasStarsGot = true;
    if (firstShowStarsReward)
        SwitchStarsToCoins();
    else
        Hide("close_no_extra");
}

void UiScreenResultUnlock::MoneyWidget_OnFlightEnd() {
    // The total is read again from the settings rather than added up here, so the counter ends on
    // the stored value whatever the flight showed.
    if (auto* widget = MoneyWidgetInUse()) widget->SetValueWithBounce(getCurrency ? getCurrency() : 0);
}

}  // namespace Modules::UiKit
