/*
 * Recording states write each lifecycle hook into one journal, and the fixture empties that
 * journal and restarts state numbering so that a test sees only its own lines and ids. A hook adds
 * its line before it runs the base hook, so anything journalled during the base call comes after
 * it.
 */
#include "FlowTestSupport.h"

#include "foundation/General/Services.h"

namespace flowtest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void RecordingState::OnEnter() {
    Journal().push_back("enter " + StateAlias());
    SequencerState::OnEnter();
}
void RecordingState::OnExit() {
    Journal().push_back("exit " + StateAlias());
    SequencerState::OnExit();
}
void RecordingState::OnSuspend() {
    Journal().push_back("suspend " + StateAlias());
    SequencerState::OnSuspend();
}
void RecordingState::OnUnsuspend() {
    Journal().push_back("unsuspend " + StateAlias());
    SequencerState::OnUnsuspend();
}

void SelfClosingState::OnEnter() {
    RecordingState::OnEnter();
    // The close is requested last, so the entry is already journalled and the base entry has run
    // by then.
    CloseState();
}

FlowFixture::FlowFixture() {
    Journal().clear();
    SequencerState::ResetNextStateId();
}

FlowFixture::~FlowFixture() {
    Journal().clear();
}

std::shared_ptr<RecordingState> FlowFixture::Make(const std::string& alias, const std::string& blueprint) {
    return sequencer.CreateState<RecordingState>(alias, blueprint, {}, nullptr);
}

std::shared_ptr<FakeAdManager> FlowFixture::RegisterAdManager() {
    auto manager = std::make_shared<FakeAdManager>();
    manager->answer.reset();
    manager->placementsAvailable = false;
    Modules::General::Services::CreateServiceSingleton<Abstraction::IAdvertisingManager, FakeAdManager>(manager);
    return manager;
}

}  // namespace flowtest
