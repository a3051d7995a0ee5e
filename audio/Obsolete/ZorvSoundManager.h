#pragma once
// The bridge to a native sound engine for the native sound objects. This platform has none: each
// operation only initializes the bridge once (its two callbacks and the source count). The engine
// side reports finished sounds by id and errors as text through the two Report entry points.
#include <string>

#include "engine/core/math/Vector3.h"
#include "engine/core/meta/Event.h"

namespace Modules::Obsolete::Sound {

class ZorvSoundManager {
public:
    static constexpr int SOURCE_AMOUNT = 28;

    static void PlaySound(const std::string& uid, const std::string& filePath, float volume, float pitch, bool looped,
                          const engine::Vector3& position, float minDistance, float maxDistance, float rolloff);
    static void UpdateSound(const std::string& uid, float volume, float pitch, bool looped,
                            const engine::Vector3& position, float minDistance, float maxDistance, float rolloff);
    static void StopSound(const std::string& uid);
    static void PauseSound(const std::string& uid, bool pause);
    static void SetListenerPosition(const engine::Vector3& position);
    // At the origin.
    static void PlaySound(const std::string& fileName);

    static bool IsInitialized();
    // The source count the native engine was given (0 before the first operation).
    static int SourceCount();

    // A native sound ended (raised as OnStoppedSound); an error of the engine (logged, raised as OnErrorSound).
    static void ReportStoppedSound(const std::string& uid);
    static void ReportError(const std::string& error);

    static engine::Event<const std::string&>& OnStoppedSound();
    static engine::Event<const std::string&>& OnErrorSound();

private:
    static void Initialize();
};

}  // namespace Modules::Obsolete::Sound
