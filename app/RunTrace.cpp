/*
 * Turns game events into lines of a text file. Open makes the object, and the two Attach calls
 * then register handlers that run when a level event or a flow state change is raised. Each
 * handler builds its text and hands it to Line, the one place that writes to the stream. Entering
 * a state or finishing a level also adds a snapshot of the stored progress right after the event's
 * own line.
 */
#include "app/RunTrace.h"

#include <iostream>

#include "foundation/General/Services.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "services/Hub/ServicesHub.h"
#include "ui/FlowKit/ISequencerState.h"

namespace app {

namespace {

const char* ResultName(Modules::Analytics::LevelResult result) {
    using R = Modules::Analytics::LevelResult;
    switch (result) {
        case R::Complete:
            return "Complete";
        case R::Fail:
            return "Fail";
        case R::Exit:
            return "Exit";
        case R::Reload:
            return "Reload";
        case R::Skip:
            return "Skip";
    }
    // Reached only by a value outside the cases above, so a result added later prints as "?" until
    // it gets a case.
    return "?";
}

}  // namespace

std::unique_ptr<RunTrace> RunTrace::Open(const std::string& path) {
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (!out) {
        std::cerr << "cannot write trace " << path << '\n';
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<RunTrace>(new RunTrace(std::move(out)));
}

void RunTrace::Line(const std::string& text) {
    out << text << '\n';
    out.flush();
}

// A service that is absent counts as 0, so a 0 in the line can mean either an empty balance or no
// service.
void RunTrace::Checkpoint() {
    auto& hub = Vexo::Services::ServicesHub::Instance();
    const auto player = hub.PlayerDataService();
    const auto currency = hub.CurrencyService();
    const auto statistics = Modules::General::Services::StatisticsManager();
    Line("checkpoint level=" + std::to_string(player ? player->CurrentLevel() : 0) +
         " money=" + std::to_string(currency ? currency->GetMoney() : 0) +
         " keys=" + std::to_string(statistics ? statistics->CurrentKeysCount() : 0));
}

void RunTrace::AttachLevelEvents() {
    auto events = Vexo::Services::ServicesHub::Instance().GameEventService();
    // Without an event service nothing is registered and no error is reported, so the trace then
    // has no level or segment lines.
    if (!events) return;
    auto& level = events->LevelEvents();
    // The handlers capture this, so they are registered under the owner of this object's lifetime
    // member.
    level.LevelStarted.Add(lifetime.GetOwner(), [this] {
        auto player = Vexo::Services::ServicesHub::Instance().PlayerDataService();
        Line("level_start " + std::to_string(player ? player->CurrentLevel() : 0));
    });
    level.SubLevelStarted.Add(lifetime.GetOwner(), [this] { Line("segment_start"); });
    level.SubLevelFinished.Add(lifetime.GetOwner(), [this](Modules::Analytics::LevelResult result) {
        Line(std::string("segment_finish ") + ResultName(result));
    });
    level.LevelFinished.Add(lifetime.GetOwner(), [this](Modules::Analytics::LevelResult result) {
        Line(std::string("level_finish ") + ResultName(result));
        Checkpoint();
    });
}

void RunTrace::AttachFlow(Modules::UiKit::FlowKit::ISequencer& sequencer) {
    sequencer.OnEnterState().Add(lifetime.GetOwner(),
                                 [this](const Modules::UiKit::FlowKit::ISequencer::StatePtr& state) {
                                     // A null state is written as "state (none)".
                                     Line("state " + (state ? state->StateAlias() : std::string("(none)")));
                                     Checkpoint();
                                 });
}

}  // namespace app
