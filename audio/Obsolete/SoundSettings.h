#pragma once
// A sound object used only as a parameter set (the defaults of a manager, a category or an item):
// it never registers, plays, steps or destroys itself.
#include "audio/Obsolete/SoundObject.h"

namespace Modules::Obsolete::Sound {

class SoundSettings : public engine::content::SerializedComponent<SoundSettings, SoundObject> {
protected:
    void OnWake() override {}
    void OnDisable() override {}
    void OnDestroy() override {}
    void OnUpdate() override {}
    void OnLateUpdate() override {}
};

ENGINE_DECLARE_TYPE(SoundSettings);

}  // namespace Modules::Obsolete::Sound
