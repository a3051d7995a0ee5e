/*
 * Completes on the first ItemUnlocked raised after Run, whichever item it names; earlier unlocks
 * do not count.
 */
#include "builder/Sequences/Steps/WaitForItemUnlockSequenceStep.h"

#include "builder/Service/BuilderServiceAccess.h"

namespace Modules::UiKit::Builder {

void WaitForItemUnlockSequenceStep::Run() {
    events = BuilderServiceAccess::Events("WaitForItemUnlockSequenceStep");
    if (events)
        events->ItemUnlocked.Add(Lifetime(), {this, &WaitForItemUnlockSequenceStep::BuilderEvents_OnItemUnlocked});
}

void WaitForItemUnlockSequenceStep::BuilderEvents_OnItemUnlocked(const BuilderEvents::ItemUnlockInfo&) {
    // Unsubscribed first, so a further unlock raised while the next step starts cannot complete
    // this one twice.
    Dispose();
    FireCompletedEvent();
}

void WaitForItemUnlockSequenceStep::Dispose() {
    if (events) events->ItemUnlocked.Remove(this, &WaitForItemUnlockSequenceStep::BuilderEvents_OnItemUnlocked);
}

}  // namespace Modules::UiKit::Builder
