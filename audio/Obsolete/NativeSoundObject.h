#pragma once
// A sound object played by the native sound engine through ZorvSoundManager, under a unique id
// made of its clip's asset id and a run-wide counter. The engine's finished-sound report ends it.
#include <map>
#include <string>

#include "audio/Obsolete/SoundObject.h"
#include "engine/core/math/Vector3.h"

namespace Modules::Obsolete::Sound {

class NativeSoundObject : public engine::content::SerializedComponent<NativeSoundObject, SoundObject> {
public:
    // Passed to the native engine with every play and update.
    static constexpr float Rolloff = 1.f;

    std::string uniqueID;
    engine::Vector3 lastPosition;

    void ApplyPause() override;
    void OnPlay() override;
    void StopSound() override;

    // The run's registered native sounds by id (the registered object, or null).
    static NativeSoundObject* Find(const std::string& uid);
    // Counts every native play of the run.
    static int GlobalCounter();
    // The native engine finished it: it no longer plays, and onStopCallback hears of it.
    void OnNativeStopped();

protected:
    void OnLateUpdate() override;

private:
    engine::Vector3 OutputPosition() const;
};

ENGINE_DECLARE_TYPE(NativeSoundObject);

}  // namespace Modules::Obsolete::Sound
