#pragma once
// A sound object whose clip is an Ogg file of the streaming assets, asked of the manager's
// streaming buffer when it starts. It waits paused until the clip arrives; a clip that cannot be
// loaded ends it (logged) instead of leaving it waiting.
#include "audio/Obsolete/SingleSoundObject.h"

namespace Modules::Obsolete::Sound {

class StreamingSoundObject : public engine::content::SerializedComponent<StreamingSoundObject, SingleSoundObject> {
public:
    bool waitForLoading = false;

    // The clip is streamed in by the buffer; nothing is loaded from the resources here.
    void ApplySubItem(std::shared_ptr<SoundSubItem> item) override { SoundObject::ApplySubItem(std::move(item)); }
    void Play(float delay, float fadeIn) override;
    // Also tells onStopCallback once it has finished.
    bool IsFinish() override;
    void StopSound() override;
};

ENGINE_DECLARE_TYPE(StreamingSoundObject);

}  // namespace Modules::Obsolete::Sound
