/*
 * Puts a loader on screen, then applies the start-up queue's configuration with handlers for
 * completion and errors. Completion hides the loader and closes the state, which lets the flow
 * move on; an error is only logged. A missing loader doesn't stop the queue from running.
 */
#include "ui/FlowKit/LoaderState.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/Format.h"
#include "engine/scene/Instantiate.h"
#include "foundation/Initialization/InitializationQueue.h"

namespace Modules::UiKit::FlowKit {

ENGINE_REGISTER_TYPE(LoaderState) {
    r.Name("Modules.UiKit.FlowKit.LoaderState").Base<SequencerState>().Constructor<>();
}

void LoaderState::ShowLoader() {
    std::shared_ptr<engine::scene::SceneObject> blueprint = loaderBlueprint;
    // The alias is tried only when no template was assigned directly. Each early return below
    // leaves loaderInstance unset, which the completion handler allows for.
    if (!blueprint && !BlueprintAlias().empty())
        blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(BlueprintAlias());
    if (!blueprint) {
        engine::Log::Error("LoaderState: no loader template at '" + BlueprintAlias() + "'; starting without a loader.");
        return;
    }
    auto* loader = engine::scene::Instantiate(blueprint.get()).GetComponent<LoaderScreen>();
    if (!loader) {
        engine::Log::Error("LoaderState: the loader template has no loader screen; starting without a loader.");
        return;
    }
    loaderInstance = loader;
    loader->Show();
}

void LoaderState::OnEnter() {
    ShowLoader();
    namespace init = General::InitializationQueue;
    // The queue is shared by the process and holds this callback, so a weak pointer keeps it from
    // prolonging the state's life.
    std::weak_ptr<SequencerState> self = weak_from_this();
    init::InitializationQueue::Instance()
        .SetOnComplete([self] {
            // The lock yields the base type, or null once the state is gone, in which case nothing
            // is left to close.
            auto state = std::dynamic_pointer_cast<LoaderState>(self.lock());
            if (!state) return;
            if (auto* loader = state->loaderInstance.Get()) loader->Hide();
            state->CloseState();
        })
        .SetOnError([](const engine::ObjectPtr& service, auto status) {
            const std::string name = service ? service.Type().FullName() : std::string("null");
            // A status without registered enum names is logged as its number, so a value of 3
            // prints "3".
            const auto* names = engine::TypeOf<decltype(status)>().Info().Enum();
            const auto value = static_cast<std::int64_t>(status);
            const std::string result = names ? names->ToString(value) : std::to_string(value);
            engine::Log::Error(engine::Format("Initialization failed on {0} with {1}.", name, result));
        })
        .Apply(*init::InitializationQueueConfiguration::Instance());
}

}  // namespace Modules::UiKit::FlowKit
