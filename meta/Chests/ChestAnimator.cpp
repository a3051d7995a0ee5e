/*
 * Turns calls into animator triggers and passes the end of the appearance state on to a single
 * callback. The state's behaviour is looked up once and cached, and the subscription to its exit
 * event follows this component's enable and disable.
 */
#include "meta/Chests/ChestAnimator.h"

#include "meta/Chests/ChestStateBehaviour.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(ChestStateBehaviour) {
    r.Name("Modules.UiKit.ChestStateBehaviour").Base<engine::anim::StateMachineBehaviour>().Constructor<>();
}

ENGINE_REGISTER_TYPE(ChestAnimator) {
    r.Name("Modules.UiKit.ChestAnimator").Base<engine::scene::Component>().Constructor<>();
    r.Field("chestAnimator", &ChestAnimator::chestAnimator);
}

ChestStateBehaviour* ChestAnimator::AppearanceStateBehaviour() {
    if (!behaviourLooked) {
        // Set before the lookup so that a miss is remembered too: a null result is final, and an
        // animator assigned after the first call is not searched.
        behaviourLooked = true;
        if (auto* animator = chestAnimator.Get())
            appearanceStateBehaviour = animator->GetBehaviour<ChestStateBehaviour>();
    }
    return appearanceStateBehaviour.get();
}

bool ChestAnimator::HasAppearanceState() {
    return AppearanceStateBehaviour() != nullptr;
}

void ChestAnimator::OnEnable() {
    if (auto* behaviour = AppearanceStateBehaviour())
        behaviour->OnExit.Add(GetOwner(), {this, &ChestAnimator::AppearanceStateBehaviour_OnExit});
}

void ChestAnimator::OnDisable() {
    if (auto* behaviour = AppearanceStateBehaviour())
        behaviour->OnExit.Remove(this, &ChestAnimator::AppearanceStateBehaviour_OnExit);
}
void ChestAnimator::AppearanceStateBehaviour_OnExit() {
    // The callback stays set after it runs, so it fires again on each later exit from the state.
    if (AppearanceExit) AppearanceExit();
}

void ChestAnimator::Open() {
    if (auto* animator = chestAnimator.Get()) animator->SetTrigger(OpenTrigger);
}

void ChestAnimator::Initialize() {
    if (auto* animator = chestAnimator.Get()) animator->SetTrigger(InitializeTrigger);
}

}  // namespace Modules::UiKit
