/*
 * Looks up the registered builder service on each call and hands out one of its parts, logging an
 * error under the caller's name when the part cannot be had. Nothing is cached here, so a result
 * follows the registration at the time of the call. The accessors return null after logging, and
 * callers have to test for it.
 */
#include "builder/Service/BuilderServiceAccess.h"

#include <string>

#include "builder/Decor/BuilderDecorEvents.h"
#include "builder/Decor/BuilderDecorService.h"
#include "builder/Events/BuilderEvents.h"
#include "builder/Service/BuilderUnlockService.h"
#include "builder/Settings/IBuilderSettings.h"
#include "engine/core/base/Log.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/General/Services.h"

namespace Modules::UiKit::Builder {

namespace {

// The getter runs only when there is a service, and the message tells the two causes of null
// apart: for "MoveCameraSequenceStep" and "events" it ends in "is not registered" or "has no
// events".
template <class T, class Get>
std::shared_ptr<T> Part(std::string_view caller, std::string_view what, Get get) {
    const auto service = BuilderServiceAccess::Service();
    std::shared_ptr<T> part = service ? get(*service) : nullptr;
    if (!part)
        engine::Log::Error(std::string(caller) + ": the builder service " +
                           (service ? "has no " + std::string(what) : std::string("is not registered")));
    return part;
}

}  // namespace

std::shared_ptr<IBuilderService> BuilderServiceAccess::Service() {
    // Logs nothing itself; Part does that for the accessors below.
    return General::Services::GetService<IBuilderService>();
}

std::shared_ptr<BuilderEvents> BuilderServiceAccess::Events(std::string_view caller) {
    return Part<BuilderEvents>(caller, "events", [](IBuilderService& s) { return s.Events(); });
}

std::shared_ptr<BuilderDecorEvents> BuilderServiceAccess::DecorEvents(std::string_view caller) {
    return Part<BuilderDecorEvents>(caller, "decor events", [](IBuilderService& s) { return s.DecorEvents(); });
}

std::shared_ptr<BuilderDecorService> BuilderServiceAccess::DecorService(std::string_view caller) {
    return Part<BuilderDecorService>(caller, "decor service", [](IBuilderService& s) { return s.DecorService(); });
}

std::shared_ptr<BuilderUnlockService> BuilderServiceAccess::UnlockService(std::string_view caller) {
    return Part<BuilderUnlockService>(caller, "unlock service", [](IBuilderService& s) { return s.UnlockService(); });
}

std::shared_ptr<IBuilderSettings> BuilderServiceAccess::Settings(std::string_view caller) {
    return Part<IBuilderSettings>(caller, "settings", [](IBuilderService& s) { return s.Settings(); });
}

void BuilderServiceAccess::PlaySound(const std::string& key, std::string_view caller) {
    const auto sounds = General::Services::SoundManager();
    // Sound is optional: without a sound manager the call ends silently.
    if (!sounds) return;
    try {
        sounds->Play(key);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(caller) + ": the sound '" + key + "' cannot play: " + e.what());
    }
}

}  // namespace Modules::UiKit::Builder
