#pragma once
// The kit's first flow state: shows the loader screen and runs the start-up queue from its
// configuration asset. The state closes (hiding the loader) only when the queue completes; a service
// that fails is logged and the loader stays.
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "ui/FlowKit/SequencerState.h"
#include "ui/UiKit/Screens/LoaderScreen.h"

namespace Modules::UiKit::FlowKit {

class LoaderState : public SequencerState {
public:
    // Replaces the base entry: no enter event, no managed screen.
    void OnEnter() override;

    // The loader template; empty: the resource named by the blueprint alias.
    std::shared_ptr<engine::scene::SceneObject> loaderBlueprint;
    engine::Ref<LoaderScreen> loaderInstance;

private:
    void ShowLoader();
};

ENGINE_DECLARE_TYPE(LoaderState);

}  // namespace Modules::UiKit::FlowKit
