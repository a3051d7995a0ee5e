/*
 * Runs the level-result screen from its intro to its exit. Initialize copies the settings into run
 * state, hides the pieces and starts an intro sequence that leads into SetStars;
 * firstShowStarsReward decides whether the stars part or the coins part comes first. StarsProgress
 * and StartBonusStarsAnimation raise currentStarsCount one star at a time, and FillRewardProgress
 * acts when it meets starsToUnlock. The skip and builder taps must pass BeginLeaving before they
 * fade and leave. Callbacks that run later hold a Ref and test it, since the object may be gone by
 * then.
 */
#include "screens/Gui/Result/CustomUIScreenResultUnlock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/General/Services.h"
#include "foundation/Scheduling/Scheduler.h"
#include "meta/Common/SceneToggles.h"
#include "screens/Gui/Buttons/CustomRewardedButtons.h"
#include "screens/Gui/MetaScreens/MetaScreenSupport.h"
#include "services/Assets/IAssetServices.h"
#include "services/Assets/VFXAssetService.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/IBuilderProgress.h"
#include "ui/UiKit/Money/CoinsFlightController.h"
#include "ui/UiKit/Money/MoneyWidget.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Sprocklet::Gui {

using S = CustomUIScreenResultUnlock;
using Modules::UiKit::SetObjectActive;
using Modules::UiKit::StarsRewardType;
using Vexo::Services::HapticType;

// Clones are made from the registered fields, because the copy constructor is deleted. An authored
// field left out here would not reach a clone; run state such as isLeaving is left out on purpose
// and starts from its default.
ENGINE_REGISTER_TYPE(CustomUIScreenResultUnlock) {
    r.Name("Sprocklet.Gui.CustomUIScreenResultUnlock").Base<Modules::UiKit::UiScreenResultUnlock>();
    r.Field("headerText", &S::headerText)
        .Field("rewardsContainer", &S::rewardsContainer)
        .Field("headerScaleCurve", &S::headerScaleCurve)
        .Field("startsFillEffectRoot", &S::startsFillEffectRoot)
        .Field("rewardByStarsCount", &S::rewardByStarsCount);
}

namespace {

constexpr float HeaderDuration = 0.4f;
// Seconds from the start of the intro. The panel grows from 0.25 to 0.25 + 0.35 = 0.6, which is
// StarsAt, so the stars begin as the panel reaches full size. Change these three together.
constexpr float PanelAt = 0.25f;
constexpr float PanelDuration = 0.35f;
constexpr float StarsAt = 0.6f;
constexpr float PulseScale = 1.04f;
constexpr float ShapePulseScale = 1.1f;
// One way only: a full pulse, out and back, takes 1.5 seconds.
constexpr float PulseDuration = 0.75f;
constexpr float StarPeakScale = 1.32f;
constexpr float GhostAlpha = 0.8f;
constexpr float GhostScale = 1.45f;
// Shared by the ghost's fade and its growth, so the image is fully transparent when the end of the
// growth destroys it.
constexpr float GhostDuration = 0.7f;
constexpr float ShowFadeDuration = 0.5f;
constexpr float BuilderShowDelay = 0.15f;
constexpr float ShapeResetDuration = 0.05f;

// Returns the tween it was given, so further settings can be chained onto it. The tween has to be
// a named variable, because a temporary does not bind to this reference.
template <class Tween>
Tween& EaseBy(Tween& tween, const engine::anim::AnimationCurve& curve) {
    // A curve without keys would hold the tween at its start: the default ease stands in.
    if (curve.Length() > 0) tween.SetEase(curve);
    return tween;
}

void SetText(const engine::Ref<engine::ui::RichLabel>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

void SetGroupAlpha(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha) {
    if (auto* g = group.Get()) g->SetAlpha(alpha);
}

// Lets null through, so the result of ObjectOf can be passed in without a check between the two.
engine::ui::CanvasGroup* GroupOf(engine::scene::SceneObject* object) {
    return object ? object->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

template <class T>
engine::scene::SceneObject* ObjectOf(const engine::Ref<T>& ref) {
    auto* component = ref.Get();
    return component ? &component->GetSceneObject() : nullptr;
}

void Replay(const engine::Ref<engine::render::ParticleSystem>& particle) {
    if (auto* p = particle.Get()) {
        p->Stop();
        p->Play();
    }
}

}  // namespace

// Entry 0 is the pay for one star. The list is built on the first call and then shared by the
// constructor and GetBonusCoins, which copy it.
const std::vector<int>& CustomUIScreenResultUnlock::DefaultRewardByStarsCount() {
    static const std::vector<int> coins{190, 380, 570};
    return coins;
}

CustomUIScreenResultUnlock::CustomUIScreenResultUnlock() : rewardByStarsCount(DefaultRewardByStarsCount()) {}

// Reads starsReward, so that has to be set first. Three stars give index 2 and 570 coins from the
// default list; 0 stars give index -1, are logged and paid as one star, 190; 5 stars are logged
// and paid as three. The refill of an empty list comes first because the clamp and the lookup need
// at least one entry.
int CustomUIScreenResultUnlock::GetBonusCoins() {
    if (rewardByStarsCount.empty()) rewardByStarsCount = DefaultRewardByStarsCount();
    const int last = static_cast<int>(rewardByStarsCount.size()) - 1;
    const int index = starsReward - 1;
    if (index < 0 || index > last)
        engine::Log::Error("The result screen has coins for 1 to " + std::to_string(last + 1) + " stars, not for " +
                           std::to_string(starsReward) + "; the nearest entry is paid.");
    return rewardByStarsCount[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

void CustomUIScreenResultUnlock::Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> screenSettings,
                                            std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents>) {
    // The item's own initialization is not run: the state events are not kept and only the settings'
    // OnHide closes the flow state.
    auto result = std::dynamic_pointer_cast<Modules::UiKit::IResultUnlockSettings>(screenSettings);
    // Thrown before a member is touched, so wrong settings leave the former run state as it was.
    if (!result) throw engine::InvalidCastException("The result screen needs IResultUnlockSettings");
    settings = result;
    customSettings = result;
    canSwitchStars = true;
    wasStarsGot = false;
    wasHidden = false;
    isLeaving = false;
    useAdWatch = false;
    // The sequences and button fades here are given this screen as their target, so one Kill
    // reaches those left from a former show. The endless pulses keep their transform as target and
    // are stopped in OnHide instead.
    engine::tween::Kill(this, false);

    onScreenHide = result->OnHide();
    starsReward = result->StarsReward();
    // Must follow the line above, as the pay is looked up by starsReward.
    coinsReward = coinsRewardAmount = GetBonusCoins();
    onGetStars = result->OnGetStars();
    onGetCoins = result->OnGetCoins();
    onGetCoinsAd = result->OnGetCoinsAd();
    currentStarsCount = result->CurrentStarsCount();
    coinsRewardMultiplier = 1;
    starsToUnlock = result->CurrentShapeStarsCount();
    onRewardComplete = result->OnRewardComplete();
    nextShapeStarsCount = result->NextShapeStarsCount();
    rewardImageSettings = result->GetRewardImageSettings();
    nextRewardImageSettings = result->NextRewardImageSettings();
    firstShowStarsReward = result->FirstShowStarsReward();
    starsRewardType = result->GetStarsRewardType();
    fillBuilderRewardSettings = result->FillBuilderRewardSettings();
    getCurrency = result->GetCurrency();

    SetGroupAlpha(coinsRewardButtonGroup, 0.f);
    SetGroupAlpha(starsRewardButtonGroup, 0.f);
    if (auto* container = rewardsContainer.Get()) container->SetLocalScale({0.f, 0.f, 0.f});
    if (auto* builder = ObjectOf(builderButton)) {
        builder->SetActive(false);
        if (auto* group = GroupOf(builder)) group->SetAlpha(0.f);
    }
    if (auto* offer = starsRewardedButton.Get()) offer->SetInteractable(false);

    // The balance function may be empty; the widget then starts from 0.
    if (auto* widget = MoneyWidgetInUse()) widget->Initialize(getCurrency ? getCurrency() : 0);
    if (auto* coins = coinsRewardedButton.Get()) coins->Initialize(CoinsPlacement);
    if (auto* offer = starsRewardedButton.Get()) offer->Initialize(StarsPlacement);

    SetStarsRewardAvailability();

    // The intro: the title and the panel grow in, the stars follow, the coins then pulse.
    auto intro = engine::tween::NewSequence(GetOwner());
    intro.SetTarget(this);
    if (auto* header = headerText.Get()) {
        // Taken before the scale is zeroed, since it is the value the title grows back to.
        const engine::Vector3 rest = header->LocalScale();
        header->SetLocalScale({0.f, 0.f, 0.f});
        auto grow = engine::tween::Scale(*header, rest, HeaderDuration);
        intro.Insert(0.f, EaseBy(grow, headerScaleCurve));
    }
    if (auto* container = rewardsContainer.Get())
        intro.Insert(PanelAt, engine::tween::Scale(*container, 1.f, PanelDuration));
    // The callbacks capture this Ref instead of the bare pointer, so a screen destroyed during the
    // intro is noticed and left alone.
    engine::Ref<S> self(this);
    intro.InsertCallback(StarsAt, [self] {
        if (self)
            self->SetStars([self] {
                if (self) self->ShowNoThanks(self->coinsRewardedButton);
            });
    });
    intro.OnComplete([self] {
        if (!self) return;
        if (auto* component = self->moneyRewardComponent.Get())
            self->PulseForever(component->GetTransform(), PulseScale);
    });

    if (!firstShowStarsReward) {
        SetText(moneyRewardLabel, std::to_string(coinsReward));
        // With coins first, a builder reward swaps in the hammer images and takes the builder's
        // next price as the target. This has to happen before RefreshProgress and SetRewardImage
        // below, which read these values.
        if (starsRewardType == StarsRewardType::Builder && fillBuilderRewardSettings) {
            rewardImageSettings.rewardImage = hammerFrontImage;
            rewardImageSettings.rewardBackImage = hammerBackImage;
            if (auto builder = Modules::General::Services::GetService<Modules::UiKit::Builder::IBuilderProgress>())
                starsToUnlock = builder->GetNextUnlockPrice();
            else
                engine::Log::Error("The result screen finds no builder service; the stars target stays " +
                                   std::to_string(starsToUnlock) + ".");
        }
    }

    if (showValuesOnButtons) {
        SetText(coinsFreeCount, "+" + std::to_string(coinsReward * (coinsRewardMultiplier - 1)));
        SetText(starsRewardedCount, "+" + std::to_string(StarsRewardCount));
        SetText(starsFreeCount, "+" + std::to_string(StarsRewardCount));
    }

    RefreshProgress();
    if (starsRewardType != StarsRewardType::None)
        SetRewardImage(rewardImageSettings.rewardImage, rewardImageSettings.rewardBackImage);

    SwitchScreenComponents(firstShowStarsReward);

    // Hidden here because the stars only begin at StarsAt; SetStars brings them in from this
    // state.
    for (auto& star : stars) {
        if (auto* back = star.back.Get()) back->SetAlpha(0.f);
        if (auto* icon = star.icon.Get()) icon->GetTransform().SetLocalScale({0.f, 0.f, 0.f});
    }
    for (const auto& particle : startParticles) {
        if (auto* p = particle.Get()) {
            p->Clear();
            p->Play();
        }
        Modules::UiKit::PlaySound(confettiDropSound, SoundManager());
    }
    // Stars are granted when the screen opens, not when it closes. currentStarsCount was copied
    // earlier, so the label does not follow a balance changed by this callback; it rises as the
    // stars land.
    if (onGetStars) onGetStars(starsReward);
}

void CustomUIScreenResultUnlock::RefreshProgress() {
    const bool hasTarget = starsToUnlock > 0;
    // 7 stars of 20 fill 0.35 and read "7/20"; 25 of 20 clamp to a full image, while the label
    // still reads "25/20". The target is tested first to avoid a division by zero.
    const float fill =
        hasTarget ? std::clamp(static_cast<float>(currentStarsCount) / static_cast<float>(starsToUnlock), 0.f, 1.f)
                  : 0.f;
    if (auto* image = rewardImage.Get()) image->SetFillAmount(fill);
    // Nothing left to unlock: the balance alone, never "n/-1".
    SetText(starsCountLabel, hasTarget ? std::to_string(currentStarsCount) + "/" + std::to_string(starsToUnlock)
                                       : std::to_string(currentStarsCount));
}

void CustomUIScreenResultUnlock::ShowNoThanks(const engine::Ref<Modules::UiKit::CompositeRewardedVideoButton>& button) {
    // A null button or one of another type gives null from the cast and is passed over.
    if (auto* custom = dynamic_cast<Vexo::Gui::CustomCompositeRewardVideoButton*>(button.Get())) custom->ShowNoThanks();
}

void CustomUIScreenResultUnlock::SetStars(std::function<void()> onComplete) {
    Modules::UiKit::PlaySound(fireworks, SoundManager());
    // Bounds the star index: a reward larger than the number of authored stars animates just those
    // that exist, and a negative one animates none.
    const int count = std::clamp(starsReward, 0, static_cast<int>(stars.size()));
    for (auto& star : stars) {
        if (auto* icon = star.icon.Get()) {
            icon->GetSceneObject().SetActive(true);
            icon->GetTransform().SetLocalScale({0.f, 0.f, 0.f});
        }
        if (auto* back = star.back.Get()) back->SetAlpha(0.f);
    }
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetTarget(this);
    // The backs of all stars fade in, also those not earned, so the player sees the empty places.
    for (auto& star : stars)
        if (auto* back = star.back.Get())
            sequence.Insert(0.f, engine::tween::Fade(*back, 1.f, 0.7f * starsAnimationDuration));
    engine::Ref<S> self(this);
    for (int j = 0; j < count; ++j) {
        auto* icon = stars[static_cast<std::size_t>(j)].icon.Get();
        if (!icon) continue;
        auto grow = engine::tween::Scale(icon->GetTransform(), StarPeakScale, starsAnimationDuration);
        // With stars first, each landed star moves the progress now. With coins first, the
        // progress waits for StarsProgress and the star only plays its particle.
        EaseBy(grow, starsScaleCurve).OnComplete([self, j] {
            if (!self) return;
            Vexo::Gui::MetaScreens::PlayHaptic(HapticType::LightImpact);
            if (self->firstShowStarsReward)
                self->UpdateProgress(j);
            else if (auto* particle = self->stars[static_cast<std::size_t>(j)].particle.Get())
                particle->Play();
        });
        // Insert sets a fixed start, while Append goes to the current end of the sequence, so
        // growths may overlap but the settling steps queue. With a duration of 1 and an offset of
        // 0.3, star 0 grows from 0.5 to 1.5 and settles until 2.0; star 1 grows from 0.8 to 1.8
        // and settles from 2.0. The growth has to be inserted first, or its settling could start
        // too early.
        sequence.Insert(0.5f * starsAnimationDuration + starsAnimationTimeOffset * static_cast<float>(j), grow);
        sequence.Append(engine::tween::Scale(icon->GetTransform(), 1.f, 0.5f * starsAnimationDuration));
        engine::Ref<engine::scene::SceneObject> iconObject(&icon->GetSceneObject());
        sequence.AppendCallback([self, iconObject] {
            if (self && iconObject) self->SpawnStarGhost(*iconObject.Get());
        });
    }
    // Copied now so that the group faded in and the button shown at the end belong to the same
    // part, even if the member changes while the stars play.
    const bool starsFirst = firstShowStarsReward;
    sequence.OnComplete([self, starsFirst, onComplete = std::move(onComplete)] {
        if (!self) return;
        auto* group = (starsFirst ? self->starsRewardButtonGroup : self->coinsRewardButtonGroup).Get();
        auto done = [self, starsFirst, onComplete] {
            if (!self) return;
            self->ShowNoThanks(starsFirst ? self->starsRewardedButton : self->coinsRewardedButton);
            if (onComplete) onComplete();
        };
        // The caller's onComplete hangs on `done`, so without a group to fade it is run directly
        // rather than lost.
        if (group)
            engine::tween::Fade(*group, 1.f, self->buttonShowHideDelay).SetTarget(self.Get()).OnComplete(done);
        else
            done();
    });
    if (auto* offer = (firstShowStarsReward ? starsRewardedButton : coinsRewardedButton).Get())
        offer->SetInteractable(true);
}

// Leaves a copy of the icon under the same parent that swells and fades out. Its tweens are not
// given this screen as target, so a new Initialize does not stop them and the copy still reaches
// its own destruction.
void CustomUIScreenResultUnlock::SpawnStarGhost(engine::scene::SceneObject& icon) {
    auto& ghost = engine::scene::Instantiate(&icon, icon.GetTransform().Parent());
    ghost.GetTransform().SetPosition(icon.GetTransform().Position());
    engine::Ref<engine::scene::SceneObject> ghostRef(&ghost);
    if (auto* image = ghost.GetComponent<engine::ui::Image>()) {
        image->SetAlpha(GhostAlpha);
        engine::tween::Fade(*image, 0.f, GhostDuration);
    }
    engine::tween::Scale(ghost.GetTransform(), GhostScale, GhostDuration).OnComplete([ghostRef] {
        if (auto* g = ghostRef.Get()) engine::scene::Destroy(g);
    });
}

// A null button is ignored, so callers can pass the result of ObjectOf unchecked. A button without
// a canvas group simply appears after the delay.
void CustomUIScreenResultUnlock::ShowWithFade(engine::scene::SceneObject* button, float delay) {
    if (!button) return;
    button->SetActive(false);
    auto* group = GroupOf(button);
    // Transparent before it becomes active again, otherwise it would flash at full strength before
    // the fade.
    if (group) group->SetAlpha(0.f);
    engine::Ref<engine::scene::SceneObject> buttonRef(button);
    auto scheduler = Modules::General::Scheduler::Instance();
    // Without a scheduler the delayed call could never come and the button would stay hidden, so
    // it is shown immediately.
    if (!scheduler) {
        engine::Log::Error("No scheduler runs; the result screen shows '" + button->Name() + "' at once.");
        button->SetActive(true);
        if (group) group->SetAlpha(1.f);
        return;
    }
    scheduler->CallMethodWithDelay(Modules::General::SchedulerTarget(this), engine::Delegate<void()>([buttonRef] {
                                       auto* object = buttonRef.Get();
                                       if (!object) return;
                                       object->SetActive(true);
                                       if (auto* g = GroupOf(object)) engine::tween::Fade(*g, 1.f, ShowFadeDuration);
                                   }),
                                   delay, false);
}

void CustomUIScreenResultUnlock::DoFade(std::function<void()> onComplete) {
    Vexo::Gui::MetaScreens::FadeAround(*this, Vexo::Gui::MetaScreens::FadeType::WaveFade, std::move(onComplete));
}

// Call this first in an exit and return when it gives false, before paying or fading. The flag is
// lowered again by Initialize and by the stars exit that leads on to the coins part.
bool CustomUIScreenResultUnlock::BeginLeaving() {
    if (isLeaving) {
        engine::Log::Warning("The result screen is already leaving; the tap is ignored.");
        return false;
    }
    isLeaving = true;
    return true;
}

// The coins part.

void CustomUIScreenResultUnlock::CoinsRewardedButton_OnSkipButtonClick() {
    if (!BeginLeaving()) return;
    if (auto* coins = coinsRewardedButton.Get()) coins->SetInteractable(false);
    Vexo::Gui::MetaScreens::PlayHaptic(HapticType::LightImpact);
    // The pay comes before the money widget is updated, because the widget reads the balance back
    // through getCurrency.
    if (onGetCoins) onGetCoins(coinsReward, "finish_level", "reward");
    if (auto* events = Vexo::Gui::MetaScreens::GameEvents()) {
        using Sprocklet::Services::Events::ResultAction;
        events->ResultEvents().ResultExit(useAdWatch ? ResultAction::GetX2 : ResultAction::Close, coinsRewardAmount,
                                          starsReward);
    }
    Replay(rewardParticle);
    if (auto* widget = MoneyWidgetInUse()) {
        if (auto* source = moneyRewardComponent.Get()) widget->CreateVisualMoney(source->GetTransform(), 0);
        widget->SetValueWithBounce(getCurrency ? getCurrency() : 0);
    }
    engine::Ref<S> self(this);
    // Two waits in a row: screenHideDelay leaves time for the coins to be seen, then the fade runs
    // and its callback hides the screen. The Ref is tested at each step.
    After(screenHideDelay, [self] {
        if (self)
            self->DoFade([self] {
                if (self) self->Hide("close_skip");
            });
    });
}

void CustomUIScreenResultUnlock::MoneyWidget_OnFlightEnd() {
    // Reads the balance again when the coins land instead of adding to the shown number.
    if (auto* widget = MoneyWidgetInUse()) widget->SetValueWithBounce(getCurrency ? getCurrency() : 0);
}

void CustomUIScreenResultUnlock::BuilderButton_OnClick() {
    if (!BeginLeaving()) return;
    engine::Ref<S> self(this);
    DoFade([self] {
        // The qualified call reaches the base handler. An unqualified one would come back to this
        // override, where BeginLeaving would refuse it.
        if (self) self->Base::BuilderButton_OnClick();
    });
}

void CustomUIScreenResultUnlock::StarsRewardedButton_OnSkipButtonClick() {
    if (!BeginLeaving()) return;
    engine::Ref<S> self(this);
    DoFade([self] {
        if (!self) return;
        self->Base::StarsRewardedButton_OnSkipButtonClick();
        // Stars shown first lead on to the coins part, which has its own way out.
        if (self->firstShowStarsReward && !self->wasHidden) self->isLeaving = false;
    });
}

void CustomUIScreenResultUnlock::OnHide() {
    Base::OnHide();
    // These two transforms carry the endless pulses, which never finish by themselves and are not
    // reached by the Kill in Initialize.
    for (auto* transform :
         {moneyRewardComponent ? &moneyRewardComponent->GetTransform() : nullptr, shapeImageTransform.Get()}) {
        if (!transform) continue;
        engine::tween::Kill(transform, false);
        // A killed pulse stops at whatever scale it had, and the next one would swing from there.
        transform->SetLocalScale({1.f, 1.f, 1.f});
    }
}

// The stars part.

void CustomUIScreenResultUnlock::PulseForever(engine::scene::Transform& transform, float scale) {
    // Swings between the scale at the time of the call and `scale`, so start it from the rest
    // scale. Loop count -1 has no end; a Kill on the transform stops it.
    engine::tween::Scale(transform, scale, PulseDuration)
        .SetEase(engine::tween::Ease::InOutSine)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void CustomUIScreenResultUnlock::ReceiveOnShape(bool thenPulse) {
    auto* shape = shapeImageTransform.Get();
    if (!shape) return;
    auto receive = engine::tween::Scale(*shape, receiveScale, receiveDuration);
    // The first loop goes to receiveScale and the second returns, so the bounce takes twice
    // receiveDuration and ends at the scale it began with.
    EaseBy(receive, receiveCurve).SetLoops(2, engine::tween::LoopType::Yoyo);
    if (!thenPulse) return;
    engine::Ref<S> self(this);
    // The pulse waits for the bounce to end, as both drive the same scale.
    receive.OnComplete([self] {
        if (!self) return;
        if (auto* shape = self->shapeImageTransform.Get()) self->PulseForever(*shape, ShapePulseScale);
    });
}

void CustomUIScreenResultUnlock::SwitchScreenComponents(bool isStarsPart) {
    // The base switch runs first; what follows adjusts the builder button on top of its result.
    Base::SwitchScreenComponents(isStarsPart);
    if (!isStarsPart || wasHidden) return;
    auto* builder = ObjectOf(builderButton);
    // True when this reward passes the target or the target is already met. For a target of 10, 8
    // stars plus 3 give 11 and the button is made opaque; 7 plus 3 give exactly 10, so it is
    // hidden here and FillRewardProgress brings it in when the count reaches 10.
    const bool overshoot = starsToUnlock < currentStarsCount + starsReward || currentStarsCount >= starsToUnlock;
    if (starsRewardType == StarsRewardType::Builder && overshoot) {
        if (auto* group = GroupOf(builder)) group->SetAlpha(1.f);
    } else if (builder) {
        if (auto* group = GroupOf(builder)) group->SetAlpha(0.f);
        builder->SetActive(false);
    }
}

void CustomUIScreenResultUnlock::SwitchCoinsToStars() {
    // Locked during the switch; StarsProgress unlocks the offer after the stars have been sent, if
    // the target is still open.
    if (auto* offer = starsRewardedButton.Get()) offer->SetInteractable(false);
    SwitchScreenComponents(true);
    if (auto* group = coinsRewardButtonGroup.Get())
        engine::tween::Fade(*group, 0.f, buttonShowHideDelay).SetTarget(this);
}

void CustomUIScreenResultUnlock::StarsProgress() {
    SetGroupAlpha(starsRewardButtonGroup, 0.f);
    if (auto* row = starsRoot.Get()) row->GetTransform().SetAsLastSibling();
    const int count = std::clamp(starsReward, 0, static_cast<int>(stars.size()));
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetTarget(this);
    const engine::Vector3 target = rewardImage ? rewardImage->GetTransform().Position() : engine::Vector3{};
    engine::Ref<S> self(this);
    for (int k = 0; k < count; ++k) {
        auto* icon = stars[static_cast<std::size_t>(k)].icon.Get();
        if (!icon) continue;
        // Copies fly to the reward image while the icons stay in place. They are all made now,
        // each over its icon, and leave one after another by starsAnimationTimeOffset.
        auto& copy = engine::scene::Instantiate(&icon->GetSceneObject(), icon->GetTransform().Parent());
        copy.GetTransform().SetPosition(icon->GetTransform().Position());
        engine::Ref<engine::scene::SceneObject> copyRef(&copy);
        auto fly = engine::tween::Move(copy.GetTransform(), target, starsAnimationDuration);
        EaseBy(fly, starsScaleCurve).SetTarget(this).OnComplete([self, k, copyRef] {
            if (self) {
                // The count rises before the label, the bounce and UpdateProgress, so they work
                // with the new number. The bounce is asked for without a pulse, because the
                // callback at the end of the sequence starts a single one.
                ++self->currentStarsCount;
                self->RefreshProgress();
                self->ReceiveOnShape(false);
                self->UpdateProgress(k);
            }
            // Outside the test of `self`, so the copy is removed even when the screen is gone.
            if (auto* c = copyRef.Get()) engine::scene::Destroy(c);
        });
        sequence.Insert(starsAnimationDuration + starsAnimationTimeOffset * static_cast<float>(k), fly);
    }
    const float end = starsAnimationDuration * static_cast<float>(starsReward) +
                      starsAnimationTimeOffset * static_cast<float>(std::max(starsReward - 1, 0));
    sequence.InsertCallback(end, [self] {
        if (!self) return;
        if (auto* shape = self->shapeImageTransform.Get()) self->PulseForever(*shape, ShapePulseScale);
        auto offerNow = [self] {
            // Compared when the fade is over, not when the sequence is built, so stars that landed
            // meanwhile count: at 9 of 10 one more star is offered, at 10 of 10 the offer stays
            // locked.
            if (!self || self->currentStarsCount >= self->starsToUnlock) return;
            if (auto* offer = self->starsRewardedButton.Get()) offer->SetInteractable(true);
            self->ShowNoThanks(self->starsRewardedButton);
        };
        if (auto* group = self->starsRewardButtonGroup.Get())
            engine::tween::Fade(*group, 1.f, self->buttonShowHideDelay).SetTarget(self.Get()).OnComplete(offerNow);
        else
            offerNow();
    });
}

void CustomUIScreenResultUnlock::StartBonusStarsAnimation() {
    if (auto* shape = shapeImageTransform.Get()) {
        // Stops the running pulse before the bounce, which would otherwise compete with it for the
        // scale, and brings the shape back to 1 first.
        engine::tween::Kill(shape, false);
        engine::tween::Scale(*shape, 1.f, ShapeResetDuration);
    }
    engine::Ref<S> self(this);
    // The bonus is a single star. The pulse killed above is started again through
    // ReceiveOnShape(true), and the count is raised before FillRewardProgress compares it with the
    // target.
    auto arrive = [self] {
        if (!self) return;
        ++self->currentStarsCount;
        self->RefreshProgress();
        self->ReceiveOnShape(true);
        self->FillRewardProgress(1);
    };
    auto* controller = starsFlightController.Get();
    auto* offer = starsRewardedButton.Get();
    // If the flight cannot be played, the star is still counted, just without the animation.
    if (controller && offer)
        controller->ProcessCoinsAnimation(offer->GetTransform(), arrive);
    else
        arrive();
}

// Ignores its argument and compares the running count. Only an exact match acts: with a target of
// 10, 9 does nothing, 10 gives the reward and 11 returns early. Callers in this class raise the
// count by one at a time, so a step over the target does not occur there.
void CustomUIScreenResultUnlock::FillRewardProgress(int) {
    if (starsToUnlock <= 0 || starsToUnlock < currentStarsCount) return;
    if (currentStarsCount != starsToUnlock) return;
    if (starsRewardType == StarsRewardType::Content) {
        GiveRewardToUser();
        return;
    }
    if (starsRewardType != StarsRewardType::Builder) return;
    auto* builder = ObjectOf(builderButton);
    auto* group = GroupOf(builder);
    // A button without a group counts as visible once active, and an alpha within 0.01 of 1 counts
    // as opaque. A visible button is not sent to ShowWithFade, which would first hide it.
    const bool shown = builder && builder->ActiveSelf() && (!group || std::abs(group->Alpha() - 1.f) < 0.01f);
    if (!shown) ShowWithFade(builder, BuilderShowDelay);
    // With the target met, the extra star and the continue button go away and the builder button
    // takes their place.
    SetObjectActive(starsRewardedButtonObject, false);
    SetObjectActive(starsContinueButton, false);
    PlayHammersEffect();
}

void CustomUIScreenResultUnlock::PlayHammersEffect() {
    // The sound does not depend on the effect: it plays even if the effect cannot be loaded, and a
    // missing sound service is passed over.
    if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>())
        sounds->Play(HammersSound, nullptr);
    auto assets = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IAssetServices>();
    auto blueprint = assets ? assets->VFXService().LoadUiVFXEffect(HammersEffect) : nullptr;
    if (!blueprint) {
        engine::Log::Error(std::string("The result screen has no '") + HammersEffect + "' effect to play.");
        return;
    }
    auto& effect = engine::scene::Instantiate(blueprint.get(), startsFillEffectRoot.Get());
    if (auto* particle = effect.GetComponentInChildren<engine::render::ParticleSystem>(true)) particle->Play();
    engine::Ref<engine::scene::SceneObject> effectRef(&effect);
    // Owned by the effect: it ends with it.
    engine::tween::DelayedCall(
        effect.GetOwner(), HammersEffectLifetime,
        [effectRef] {
            if (auto* e = effectRef.Get()) engine::scene::Destroy(e);
        },
        true);
}

}  // namespace Sprocklet::Gui
