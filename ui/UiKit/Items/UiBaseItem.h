#pragma once
// The base of every screen and popup: its id, canvas (sorting order and layer, UI camera), canvas group
// (touch input), optional animator, the flow state's notifier and its show reason, and the two-phase
// show and hide. Each phase starts and ends through callbacks; the animation between comes from the
// animator's show / hide state behaviours, else a UiItemTransition on the object, else nothing (the
// phase starts and ends at once).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/FlowKit/IScreenSettings.h"
#include "ui/FlowKit/IScreenStateEvents.h"
#include "ui/UiKit/Items/UiItemTransition.h"

namespace Modules::UiKit {

class IUiManager;
class UiItemShowStateMachineBehaviour;
class UiItemHideStateMachineBehaviour;

template <class TKey>
class UiBaseItem : public engine::scene::Component {
public:
    using Callback = std::function<void()>;
    using Key = TKey;

    UiBaseItem() = default;
    // Authored fields only; callbacks, caches and run state start afresh.
    // Kept: UiScreen and UiPopup copy their own members whole and come through here for this part.
    UiBaseItem(const UiBaseItem& other);

    const TKey& ItemType() const { return itemType; }
    engine::ui::CanvasGroup* CanvasGroup();
    int SortingOrder() const;
    // Turns the canvas's override sorting on.
    void SetSortingOrder(int order);
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    bool IsInteractable();
    void SetInteractable(bool value);
    engine::render::Camera* UiCamera() const;
    void SetUiCamera(engine::render::Camera* camera);
    const std::string& ShowReason() const { return showReason; }
    void SetShowReason(std::string reason) { showReason = std::move(reason); }
    std::shared_ptr<UiItemShowStateMachineBehaviour> ShowBehaviour();
    std::shared_ptr<UiItemHideStateMachineBehaviour> HideBehaviour();
    UiItemTransition* Transition() const;
    // The UI root from the service registry, looked up on every read; null without one.
    std::shared_ptr<IUiManager> UiManager() const;

    void Show(Callback showCallback = nullptr, Callback shownCallback = nullptr);
    void Hide(Callback hideCallback = nullptr, Callback hiddenCallback = nullptr);

    virtual void Initialize(std::shared_ptr<FlowKit::IScreenSettings> settings,
                            std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents);
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnShown();
    virtual void OnHidden();

    void AddShownCallback(Callback callback) { shownCallbacks.push_back(std::move(callback)); }
    void AddHiddenCallback(Callback callback) { hidenCallbacks.push_back(std::move(callback)); }

    // Authored.
    TKey itemType;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::anim::Animator> animator;

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<FlowKit::IScreenStateEvents> screenStateEvents;

private:
    enum class Source { None, Behaviour, Transition };

    void ShowStarted();
    void ShowFinished();
    void HideStarted();
    void HideFinished();
    void EndShowSubscription();
    void EndHideSubscription();
    static void RunOnce(Callback& callback);
    static void RunList(std::vector<Callback>& list);
    void KillOwnTweens();

    Callback showFinishCallback;
    Callback shownFinishCallback;
    Callback hideFinishCallback;
    Callback hiddenFinishCallback;
    std::vector<Callback> shownCallbacks;
    std::vector<Callback> hidenCallbacks;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    bool canvasGroupLooked = false;
    std::string showReason;

    // What each phase's end is subscribed to, so the subscription can be ended exactly once.
    Source showSource = Source::None;
    Source hideSource = Source::None;
    std::shared_ptr<UiItemShowStateMachineBehaviour> showBehaviour;
    std::shared_ptr<UiItemHideStateMachineBehaviour> hideBehaviour;
    engine::Ref<UiItemTransition> showTransition;
    engine::Ref<UiItemTransition> hideTransition;
};

}  // namespace Modules::UiKit
