/*
 * Runs a screen or popup through show and hide, and passes its canvas sorting down to its
 * children. Show and Hide store the caller's callbacks, then pick a source for the start and end
 * signals: the animator's state behaviour, else a transition component, else a direct call. The
 * Started and Finished handlers call the matching virtual hook first and the caller's callback
 * last. The subscription fields record what is being listened to, so a new request can detach the
 * earlier one. An item becomes active at the beginning of Show and inactive in HideFinished, after
 * OnHidden.
 */
#include "ui/UiKit/Items/UiBaseItem.h"

#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/General/Services.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Ids/UiScreenType.h"
#include "ui/UiKit/Items/RelativeSortingOrder.h"
#include "ui/UiKit/Items/UiItemStateMachineBehaviours.h"

namespace Modules::UiKit {

namespace {
// Both names have to match the trigger parameters in the items' animators.
constexpr const char* ShowTrigger = "show";
constexpr const char* HideTrigger = "hide";
}  // namespace

// The canvas group cache is left empty too, so the copy looks up its own group and not the one of
// its source.
template <class TKey>
UiBaseItem<TKey>::UiBaseItem(const UiBaseItem& other)
    : engine::scene::Component(other), itemType(other.itemType), canvas(other.canvas), animator(other.animator) {}

template <class TKey>
engine::ui::CanvasGroup* UiBaseItem<TKey>::CanvasGroup() {
    // The lookup is repeated as long as no group is held, so a group added later is found by the
    // next call.
    if (!canvasGroupLooked || !canvasGroup) {
        canvasGroup = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
        canvasGroupLooked = true;
    }
    return canvasGroup.Get();
}

// Without a canvas the order reads as 0, and Initialize then hands that 0 to the children.
template <class TKey>
int UiBaseItem<TKey>::SortingOrder() const {
    auto* c = canvas.Get();
    return c ? c->SortingOrder() : 0;
}

template <class TKey>
void UiBaseItem<TKey>::SetSortingOrder(int order) {
    auto* c = canvas.Get();
    if (!c) {
        engine::Log::Error("UI item '" + Name() + "' has no canvas; its sorting order stays unset.");
        return;
    }
    c->SetOverrideSorting(true);
    c->SetSortingOrder(order);
}

template <class TKey>
std::string UiBaseItem<TKey>::SortingLayerName() const {
    auto* c = canvas.Get();
    return c ? c->SortingLayerName() : std::string("Default");
}

template <class TKey>
void UiBaseItem<TKey>::SetSortingLayerName(const std::string& name) {
    auto* c = canvas.Get();
    if (!c) {
        engine::Log::Error("UI item '" + Name() + "' has no canvas; its sorting layer stays unset.");
        return;
    }
    c->SetOverrideSorting(true);
    c->SetSortingLayerName(name);
}

// An item without a canvas group counts as not interactable.
template <class TKey>
bool UiBaseItem<TKey>::IsInteractable() {
    auto* group = CanvasGroup();
    return group && group->Interactable();
}

template <class TKey>
void UiBaseItem<TKey>::SetInteractable(bool value) {
    if (auto* group = CanvasGroup())
        group->SetInteractable(value);
    else
        engine::Log::Error("UI item '" + Name() + "' has no canvas group; its touch input cannot be switched.");
}

template <class TKey>
engine::render::Camera* UiBaseItem<TKey>::UiCamera() const {
    auto* c = canvas.Get();
    return c ? c->WorldCamera() : nullptr;
}

template <class TKey>
void UiBaseItem<TKey>::SetUiCamera(engine::render::Camera* camera) {
    if (auto* c = canvas.Get()) c->SetWorldCamera(camera);
}

// A null result here sends Show on to the transition or to the immediate path.
template <class TKey>
std::shared_ptr<UiItemShowStateMachineBehaviour> UiBaseItem<TKey>::ShowBehaviour() {
    auto* a = animator.Get();
    return a ? a->GetBehaviour<UiItemShowStateMachineBehaviour>() : nullptr;
}

template <class TKey>
std::shared_ptr<UiItemHideStateMachineBehaviour> UiBaseItem<TKey>::HideBehaviour() {
    auto* a = animator.Get();
    return a ? a->GetBehaviour<UiItemHideStateMachineBehaviour>() : nullptr;
}

template <class TKey>
UiItemTransition* UiBaseItem<TKey>::Transition() const {
    return GetComponent<UiItemTransition>();
}

template <class TKey>
std::shared_ptr<IUiManager> UiBaseItem<TKey>::UiManager() const {
    return General::Services::GetService<IUiManager>();
}

// With a state behaviour both phases arrive later, as the animator enters and leaves its show
// state. Otherwise the show callback runs inside this call, and the shown callback waits for the
// transition if there is one. Calling Show again replaces callbacks that have not run yet, and
// those are dropped without being called.
template <class TKey>
void UiBaseItem<TKey>::Show(Callback showCallback, Callback shownCallback) {
    // A finished hide left the object inactive, so it is switched on before the animator or
    // transition is started.
    GetSceneObject().SetActive(true);
    showFinishCallback = std::move(showCallback);
    shownFinishCallback = std::move(shownCallback);
    if (auto* a = animator.Get()) {
        // A hide trigger still pending could otherwise pull the animator back into hiding after
        // this show.
        a->ResetTrigger(HideTrigger);
        a->SetTrigger(ShowTrigger);
    }
    // A show while a hide still runs takes the item back: that hide's end must neither deactivate it
    // nor report to whoever asked for the hide.
    EndHideSubscription();
    hideFinishCallback = nullptr;
    hiddenFinishCallback = nullptr;
    // Detaches an earlier Show that has not finished; otherwise its handlers would stay attached
    // beside the new ones and ShowFinished could run twice.
    EndShowSubscription();
    if (auto behaviour = ShowBehaviour()) {
        showBehaviour = behaviour;
        showSource = Source::Behaviour;
        behaviour->OnUiItemShow.Add(GetOwner(), engine::Delegate<void()>(this, &UiBaseItem::ShowStarted));
        behaviour->OnUiItemShown.Add(GetOwner(), engine::Delegate<void()>(this, &UiBaseItem::ShowFinished));
        return;
    }
    ShowStarted();
    if (auto* transition = Transition()) {
        showTransition = engine::Ref<UiItemTransition>(transition);
        showSource = Source::Transition;
        // Subscribed before playing, because a transition may finish inside PlayShowTransition and
        // its end would then be missed.
        transition->OnUiItemShown.Add(GetOwner(), engine::Delegate<void()>(this, &UiBaseItem::ShowFinished));
        transition->PlayShowTransition();
    } else {
        ShowFinished();
    }
}

// Chooses its source in the same order as Show. The object stays active until HideFinished, so the
// hide animation can play. A second Hide replaces the callbacks of the first that have not run
// yet.
template <class TKey>
void UiBaseItem<TKey>::Hide(Callback hideCallback, Callback hiddenCallback) {
    hideFinishCallback = std::move(hideCallback);
    hiddenFinishCallback = std::move(hiddenCallback);
    if (auto* a = animator.Get()) a->SetTrigger(HideTrigger);
    EndHideSubscription();
    if (auto behaviour = HideBehaviour()) {
        hideBehaviour = behaviour;
        hideSource = Source::Behaviour;
        behaviour->OnUiItemHide.Add(GetOwner(), engine::Delegate<void()>(this, &UiBaseItem::HideStarted));
        behaviour->OnUiItemHidden.Add(GetOwner(), engine::Delegate<void()>(this, &UiBaseItem::HideFinished));
        return;
    }
    HideStarted();
    if (auto* transition = Transition()) {
        hideTransition = engine::Ref<UiItemTransition>(transition);
        hideSource = Source::Transition;
        transition->OnUiItemHidden.Add(GetOwner(), engine::Delegate<void()>(this, &UiBaseItem::HideFinished));
        transition->PlayHideTransition();
    } else {
        // With nothing to animate, the hidden callback has already run when Hide returns.
        HideFinished();
    }
}

template <class TKey>
void UiBaseItem<TKey>::ShowStarted() {
    OnShow();
    // Drops the start handler once it has fired, so entering the show state again does not report
    // a second start. On the other paths this method is called directly and there is nothing to
    // remove.
    if (showSource == Source::Behaviour && showBehaviour)
        showBehaviour->OnUiItemShow.Remove(engine::Delegate<void()>(this, &UiBaseItem::ShowStarted));
    RunOnce(showFinishCallback);
}

template <class TKey>
void UiBaseItem<TKey>::ShowFinished() {
    OnShown();
    // Comes before the caller's callback, which may call Show again; ending the subscription
    // afterwards would cut off that new show.
    EndShowSubscription();
    RunOnce(shownFinishCallback);
}

template <class TKey>
void UiBaseItem<TKey>::HideStarted() {
    OnHide();
    if (hideSource == Source::Behaviour && hideBehaviour)
        hideBehaviour->OnUiItemHide.Remove(engine::Delegate<void()>(this, &UiBaseItem::HideStarted));
    RunOnce(hideFinishCallback);
}

template <class TKey>
void UiBaseItem<TKey>::HideFinished() {
    OnHidden();
    EndHideSubscription();
    // Deactivated before the callback, so a callback that shows the item again leaves it active.
    GetSceneObject().SetActive(false);
    RunOnce(hiddenFinishCallback);
}

template <class TKey>
void UiBaseItem<TKey>::EndShowSubscription() {
    // Freshly built delegates find the ones added in Show because they have the same target and
    // method.
    const engine::Delegate<void()> started(this, &UiBaseItem::ShowStarted);
    const engine::Delegate<void()> finished(this, &UiBaseItem::ShowFinished);
    if (showBehaviour) {
        // Repeats until Remove finds no more matches, which also clears a handler that was added
        // twice.
        while (showBehaviour->OnUiItemShow.Remove(started)) {
        }
        while (showBehaviour->OnUiItemShown.Remove(finished)) {
        }
    }
    if (auto* transition = showTransition.Get())
        while (transition->OnUiItemShown.Remove(finished)) {
        }
    showBehaviour.reset();
    showTransition = {};
    showSource = Source::None;
}

template <class TKey>
void UiBaseItem<TKey>::EndHideSubscription() {
    const engine::Delegate<void()> started(this, &UiBaseItem::HideStarted);
    const engine::Delegate<void()> finished(this, &UiBaseItem::HideFinished);
    if (hideBehaviour) {
        while (hideBehaviour->OnUiItemHide.Remove(started)) {
        }
        while (hideBehaviour->OnUiItemHidden.Remove(finished)) {
        }
    }
    if (auto* transition = hideTransition.Get())
        while (transition->OnUiItemHidden.Remove(finished)) {
        }
    hideBehaviour.reset();
    hideTransition = {};
    hideSource = Source::None;
}

template <class TKey>
void UiBaseItem<TKey>::RunOnce(Callback& callback) {
    // Taken out first: the callback may start the next phase and store new ones.
    Callback run = std::move(callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    callback = nullptr;
    if (run) run();
}

template <class TKey>
void UiBaseItem<TKey>::RunList(std::vector<Callback>& list) {
    // By index: entries added while the list runs run in the same pass.
    for (size_t i = 0; i < list.size(); ++i) {
        // Runs a copy, because a callback that adds to the list can make the vector reallocate and
        // destroy the function being called.
        Callback entry = list[i];
        if (entry) entry();
    }
    // Added callbacks therefore serve one show or hide and must be added again for the next.
    list.clear();
}

// Reads the canvas order and layer once, so both should be set before this call; a later
// SetSortingOrder does not update the children by itself. For example, a canvas at 300 puts a
// child with `order` 2 at 302.
template <class TKey>
void UiBaseItem<TKey>::Initialize(std::shared_ptr<FlowKit::IScreenSettings> /*settings*/,
                                  std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    screenStateEvents = std::move(stateEvents);
    const std::string layer = SortingLayerName();
    const int order = SortingOrder();
    for (auto* relative : GetComponentsInChildren<RelativeSortingOrder>(true)) relative->Apply(layer, order);
}

// The flow state hears of the show before the caller's callback does. An override that skips this
// base version also skips that notice.
template <class TKey>
void UiBaseItem<TKey>::OnShow() {
    if (screenStateEvents) screenStateEvents->Show();
}

template <class TKey>
void UiBaseItem<TKey>::OnHide() {
    if (screenStateEvents) screenStateEvents->Hide();
}

template <class TKey>
void UiBaseItem<TKey>::OnShown() {
    RunList(shownCallbacks);
}

// Runs while the object is still active, since HideFinished deactivates it afterwards.
template <class TKey>
void UiBaseItem<TKey>::OnHidden() {
    RunList(hidenCallbacks);
}

template <class TKey>
void UiBaseItem<TKey>::OnWake() {
    // HideFinished deactivates the object, so the animator is set to keep its state until the next
    // Show.
    if (auto* a = animator.Get()) a->SetKeepAnimatorStateOnDisable(true);
    // Before the UI root exists the item keeps the camera its canvas was authored with.
    if (auto root = UiManager()) SetUiCamera(root->UiCamera());
}

template <class TKey>
void UiBaseItem<TKey>::OnDestroy() {
    KillOwnTweens();
}

template <class TKey>
void UiBaseItem<TKey>::OnEnable() {}

template <class TKey>
void UiBaseItem<TKey>::OnDisable() {
    KillOwnTweens();
}

template <class TKey>
void UiBaseItem<TKey>::KillOwnTweens() {
    // Tweens are matched by the address of the Component base, so those meant to end with the item
    // must carry that same pointer. Nothing is done when no tween manager exists.
    if (engine::tween::TweenManager::TryInstance())
        engine::tween::Kill(static_cast<const void*>(static_cast<const engine::scene::Component*>(this)), false);
}

// The member definitions live in this source file, so a further key type needs its own line here
// or its users fail to link.
template class UiBaseItem<UiScreenType::ScreenDefinition>;
template class UiBaseItem<UiPopupType::PopupDefinition>;

}  // namespace Modules::UiKit
