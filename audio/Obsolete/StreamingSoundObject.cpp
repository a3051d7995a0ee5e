/*
 * Starts a sound in two stages: Play marks the object paused and waiting and asks the buffer for
 * the clip, then the buffer's callback sets the clip and hands over to the base Play. The callback
 * may run before Play returns, since a cached clip is answered at once. A play token ties each
 * answer to the start that asked for it.
 */
#include "audio/Obsolete/StreamingSoundObject.h"

#include "audio/Obsolete/SoundsManager.h"
#include "audio/Obsolete/StreamingAudioBuffer.h"
#include "engine/core/base/Log.h"

namespace Modules::Obsolete::Sound {

void StreamingSoundObject::Play(float delay, float fadeIn) {
    BeginPlay();
    waitForLoading = true;
    isPaused = true;
    SoundsManager* manager = SoundsManager::InstanceIfExist();
    StreamingAudioBuffer* buffer = manager ? manager->streamingAudioBuffer.Get() : nullptr;
    if (!buffer || !subItem) {
        engine::Log::Error("No streaming audio buffer for sound '" + SoundID() + "'");
        waitForLoading = false;
        Stop(0.f);
        return;
    }
    const std::string name = subItem->Name();
    // Read after BeginPlay so that it belongs to this start; the callback drops its answer when
    // the object's token has moved on.
    const uint64_t token = PlayToken();
    buffer->LoadClip(
        name, subItem->FullPath(), subItem->AndroidIsStreaming,
        [self = Self(), token, name, delay, fadeIn](const std::shared_ptr<engine::audio::AudioClip>& clip) {
            auto* object = static_cast<StreamingSoundObject*>(self.Get());
            // Gone, stopped, returned to the pool or started again since the request.
            if (!object || object->PlayToken() != token) return;
            object->waitForLoading = false;
            if (!clip) {
                engine::Log::Warning("Loaded audio clip is null. Name : " + name);
                object->Stop(0.f);
                return;
            }
            if (object->source) object->source->SetClip(clip);
            // The qualified call skips this override; a virtual call would come back here and
            // request the clip again.
            object->SoundObject::Play(delay, fadeIn);
        });
}

bool StreamingSoundObject::IsFinish() {
    const bool finished = SingleSoundObject::IsFinish();
    // Runs inside the query, so every call that returns true with a callback set invokes it.
    if (finished && onStopCallback) onStopCallback();
    return finished;
}

void StreamingSoundObject::StopSound() {
    waitForLoading = false;
    SingleSoundObject::StopSound();
}

ENGINE_REGISTER_TYPE(StreamingSoundObject) {
    r.Name("Modules.Obsolete.Sound.StreamingSoundObject").Base<SingleSoundObject>();
}

}  // namespace Modules::Obsolete::Sound
