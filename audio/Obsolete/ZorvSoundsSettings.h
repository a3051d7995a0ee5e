#pragma once
// The streaming buffer's budget ("ZorvSoundsSettings", a data asset loaded by type name): how many
// megabytes of streamed clips it keeps, how much an unload pass frees, and the spacing of the unloads.
#include "engine/core/meta/TypeRegistry.h"
#include "util/HelperClasses/ScriptableSingleton.h"

namespace Modules::Obsolete::Sound {

class ZorvSoundsSettings : public General::HelperClasses::ScriptableSingleton<ZorvSoundsSettings> {
public:
    float maxBufferSize = 10.f;      // megabytes
    float clipsSizeToUnload = 5.f;   // megabytes
    float delayToUnloadClip = 0.5f;  // seconds
};

ENGINE_DECLARE_TYPE(ZorvSoundsSettings);

}  // namespace Modules::Obsolete::Sound
