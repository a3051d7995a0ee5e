/*
 * Keeps the state of the sound bridge in one Bridge object fetched through State, and passes
 * engine reports on as events. The operations ignore their sound arguments and just make sure
 * Initialize has run, while the Report functions raise the stored events without initializing
 * anything. Listeners subscribe through the two accessors, which return the stored events by
 * reference.
 */
#include "audio/Obsolete/ZorvSoundManager.h"

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"

namespace Modules::Obsolete::Sound {

namespace {
// One run's bridge.
struct Bridge {
    bool initialized = false;
    int sourceCount = 0;
    engine::Event<const std::string&> stopped;
    engine::Event<const std::string&> errors;
};
Bridge& State() {
    return engine::Systems::Get<Bridge>();
}
}  // namespace

// Works once per Bridge: the flag turns later calls into no-ops, so SourceCount goes from 0 to 28
// on the first operation and stays there.
void ZorvSoundManager::Initialize() {
    Bridge& bridge = State();
    if (bridge.initialized) return;
    bridge.initialized = true;
    // The two engine callbacks are the Report entry points; no native engine takes the count here.
    bridge.sourceCount = SOURCE_AMOUNT;
}

bool ZorvSoundManager::IsInitialized() {
    return State().initialized;
}
int ZorvSoundManager::SourceCount() {
    return State().sourceCount;
}

void ZorvSoundManager::PlaySound(const std::string&, const std::string&, float, float, bool, const engine::Vector3&,
                                 float, float, float) {
    Initialize();
}

void ZorvSoundManager::UpdateSound(const std::string&, float, float, bool, const engine::Vector3&, float, float,
                                   float) {
    Initialize();
}

void ZorvSoundManager::StopSound(const std::string&) {
    Initialize();
}
void ZorvSoundManager::PauseSound(const std::string&, bool) {
    Initialize();
}
void ZorvSoundManager::SetListenerPosition(const engine::Vector3&) {
    Initialize();
}
void ZorvSoundManager::PlaySound(const std::string& fileName) {
    // The file name doubles as the sound id, so two plays of one file share an id. Volume and
    // pitch are 1, there is no loop, and the distances run from 1 to 500.
    PlaySound(fileName, fileName, 1.f, 1.f, false, engine::Vector3::Zero(), 1.f, 500.f, 1.f);
}

void ZorvSoundManager::ReportStoppedSound(const std::string& uid) {
    State().stopped.Raise(uid);
}

void ZorvSoundManager::ReportError(const std::string& error) {
    // Logged before raising, so the text is recorded even when nobody listens.
    engine::Log::Error("Native sound engine: " + error);
    State().errors.Raise(error);
}

engine::Event<const std::string&>& ZorvSoundManager::OnStoppedSound() {
    return State().stopped;
}
engine::Event<const std::string&>& ZorvSoundManager::OnErrorSound() {
    return State().errors;
}

}  // namespace Modules::Obsolete::Sound
