#pragma once
// AudioListener: where 3D sounds are heard from, usually on the camera's object. The first live
// listener is the one used; without one, sounds play as if 2D.
#include "engine/content/SerializedComponent.h"

namespace engine::audio {

class AudioListener : public content::SerializedComponent<AudioListener> {
public:
    // The listener in use: the first that became live and still is; null when none.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

ENGINE_DECLARE_TYPE(AudioListener);

}  // namespace engine::audio
