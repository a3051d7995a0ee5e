/*
 * Plays sounds through ZorvSoundManager and keeps a run-wide map from ids to sound objects. OnPlay
 * makes a new id, starts the native sound and registers the object; later updates, pauses and
 * stops use that id, and an empty id means there is nothing to address. Finished-sound reports
 * carry the id back, and Find leads them to the object.
 */
#include "audio/Obsolete/NativeSoundObject.h"

#include "audio/Obsolete/ZorvSoundManager.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"

namespace Modules::Obsolete::Sound {

namespace {
// The run's native sounds by id; it hears the bridge's finished-sound reports.
struct NativeSounds {
    // The handler looks the object up when the report arrives instead of holding it, so a report
    // for an id already removed by StopSound is ignored.
    NativeSounds() {
        ZorvSoundManager::OnStoppedSound().Add(engine::Owner::Global(), [](const std::string& uid) {
            if (NativeSoundObject* object = NativeSoundObject::Find(uid)) object->OnNativeStopped();
        });
    }
    int globalCounter = 0;
    std::map<std::string, engine::Ref<NativeSoundObject>> playingSounds;
};
NativeSounds& Sounds() {
    return engine::Systems::Get<NativeSounds>();
}
}  // namespace

NativeSoundObject* NativeSoundObject::Find(const std::string& uid) {
    auto& sounds = Sounds().playingSounds;
    auto it = sounds.find(uid);
    return it == sounds.end() ? nullptr : it->second.Get();
}

int NativeSoundObject::GlobalCounter() {
    return Sounds().globalCounter;
}

engine::Vector3 NativeSoundObject::OutputPosition() const {
    engine::Vector3 position = GetTransform().Position();
    if (overrideZAxis) position.z = zAxisPosition;
    return position;
}

void NativeSoundObject::OnPlay() {
    NativeSounds& sounds = Sounds();
    const std::string assetId = subItem ? subItem->clipref.AssetGUID() : std::string();
    // The counter keeps two plays of one clip apart: asset id "abc" gives "abc__1" on the run's
    // first play. Without a sub-item the id is just "__1".
    uniqueID = assetId + "__" + std::to_string(++sounds.globalCounter);
    lastPosition = OutputPosition();
    ZorvSoundManager::PlaySound(uniqueID, subItem ? subItem->StreamingAssetPath() : std::string(), TotalVolume(), pitch,
                                loop, lastPosition, minDistance, maxDistance, Rolloff);
    // A new entry, or one whose reference is empty, takes this object; an entry that still holds
    // an object is kept and the clash is logged.
    auto [it, added] = sounds.playingSounds.try_emplace(uniqueID, this);
    if (!added && it->second) {
        engine::Log::Error("register Native Sound Object twice : " + Name());
        return;
    }
    it->second = this;
}

void NativeSoundObject::OnLateUpdate() {
    const engine::Vector3 position = OutputPosition();
    // Sends an update only after a move or a change marked by isDirty, so an unchanged sound costs
    // no native call.
    if (!uniqueID.empty() && (position != lastPosition || isDirty)) {
        ZorvSoundManager::UpdateSound(uniqueID, TotalVolume(), pitch, loop, position, minDistance, maxDistance,
                                      Rolloff);
    }
    lastPosition = position;
    SoundObject::OnLateUpdate();
}

void NativeSoundObject::ApplyPause() {
    if (!uniqueID.empty()) ZorvSoundManager::PauseSound(uniqueID, isPaused);
}

// uniqueID is cleared last because the native stop and the map lookup both need it. The entry is
// erased only if it holds this object. A second call ends after the base class's part.
void NativeSoundObject::StopSound() {
    SoundObject::StopSound();
    if (uniqueID.empty()) return;
    ZorvSoundManager::StopSound(uniqueID);
    auto& sounds = Sounds().playingSounds;
    if (auto it = sounds.find(uniqueID); it != sounds.end() && it->second.Get() == this) sounds.erase(it);
    uniqueID.clear();
}

// Leaves uniqueID and the map entry alone; StopSound is what removes them.
void NativeSoundObject::OnNativeStopped() {
    isPlaying = false;
    if (onStopCallback) onStopCallback();
}

ENGINE_REGISTER_TYPE(NativeSoundObject) {
    r.Name("Modules.Obsolete.Sound.NativeSoundObject").Base<SoundObject>();
}

}  // namespace Modules::Obsolete::Sound
