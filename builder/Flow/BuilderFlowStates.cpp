/*
 * Ties a flow state's life to one visit of the builder service. Both concrete states enter through
 * EnterBuilder, which initializes the service and subscribes CloseState to its exit event, and
 * then ask the returned service for their own kind of visit. OnExit undoes the subscription on the
 * service remembered at entry.
 */
#include "builder/Flow/BuilderFlowStates.h"

#include "builder/Events/BuilderEvents.h"
#include "builder/Session/BuilderService.h"
#include "builder/Settings/IBuilderSettings.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"

namespace Modules::UiKit::FlowKit {

std::shared_ptr<Builder::IBuilderService> BuilderStateBase::EnterBuilder() {
    SequencerState::OnEnter();
    auto service = Builder::BuilderService::Service();
    if (!service) {
        engine::Log::Error("State " + StateAlias() + ": no builder service is bound; the state closes");
        CloseState();
        return nullptr;
    }
    // Absent settings are allowed and reach Initialize as null. Settings of another type throw
    // here, before the service is touched or listened to.
    std::shared_ptr<Builder::IBuilderSettings> builderSettings;
    if (const auto given = Settings()) {
        builderSettings = std::dynamic_pointer_cast<Builder::IBuilderSettings>(given);
        if (!builderSettings)
            throw engine::InvalidCastException("The builder state's settings are not builder settings");
    }
    service->Initialize(builderSettings);
    // Subscribed before the caller starts the visit, so an exit raised while the visit is starting
    // still closes the state.
    if (const auto events = service->Events())
        events->OnExit.Add(lifetime.GetOwner(), engine::Delegate<void()>(this, &SequencerState::CloseState));
    listened = service;
    return service;
}

void BuilderStateBase::OnExit() {
    // After a failed entry, or once the service is gone, the lock gives null and there is nothing
    // to remove.
    if (const auto service = listened.lock())
        if (const auto events = service->Events())
            events->OnExit.Remove(engine::Delegate<void()>(this, &SequencerState::CloseState));
    listened.reset();
    SequencerState::OnExit();
}

void BuilderUnlockState::OnEnter() {
    const auto service = EnterBuilder();
    // A null service means EnterBuilder has already closed the state, so the test on service also
    // avoids closing it twice.
    if (service && !service->TryShowUnlock()) CloseState();
}

void BuilderFreeLookState::OnEnter() {
    if (const auto service = EnterBuilder()) service->StartFreeLook(false);
}

// Registered without a constructor: it is the base entry that the two states below name.
ENGINE_REGISTER_TYPE(BuilderStateBase) {
    r.Name("Modules.UiKit.FlowKit.BuilderStateBase").Base<SequencerState>();
}

ENGINE_REGISTER_TYPE(BuilderUnlockState) {
    r.Name("Modules.UiKit.FlowKit.BuilderUnlockState").Base<BuilderStateBase>();
    r.Constructor<>();
}

ENGINE_REGISTER_TYPE(BuilderFreeLookState) {
    r.Name("Modules.UiKit.FlowKit.BuilderFreeLookState").Base<BuilderStateBase>();
    r.Constructor<>();
}

}  // namespace Modules::UiKit::FlowKit
