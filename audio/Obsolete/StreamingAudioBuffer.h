#pragma once
// The clips of the streaming sound objects: Ogg Vorbis files of the streaming-assets folder read
// through their file URL, decoded and cached by name within the megabyte budget of
// ZorvSoundsSettings. Past the budget, an unload pass frees the least recently used clips that no
// playing or paused streaming sound uses. Every request is answered: at once from the cache, and a
// request for a clip that is still loading waits for that same load.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Routine.h"

namespace Modules::Obsolete::Sound {

class StreamingAudioBuffer : public engine::content::SerializedComponent<StreamingAudioBuffer> {
public:
    static constexpr std::string_view STREAMING_ASSETS_FOLDER = "StreamingAssets";
    // Bytes to megabytes as the budget counts them (not exactly 2^-20).
    static constexpr double MB_MULTIPLIER = 9.7e-07;

    using ClipCallback = std::function<void(const std::shared_ptr<engine::audio::AudioClip>&)>;

    class BufferItem {
    public:
        std::shared_ptr<engine::audio::AudioClip> Clip;
        float MemorySize = 0.f;  // megabytes
        // Real time since start-up of the last load or hand-over.
        float LastLoadTime = std::numeric_limits<float>::max();
    };

    // Hands the clip named `clipName` to `onFinish`: at once when cached (its time refreshed), after
    // the running load when it is loading, else after a new load of `clipPath` (a project path
    // holding "StreamingAssets"). A clip that cannot be read or decoded is answered with null.
    void LoadClip(const std::string& clipName, const std::string& clipPath, bool isStreaming, ClipCallback onFinish);
    // Drops the clip from the cache at once and frees its samples `time` seconds later.
    void UnloadClip(const std::string& name, float time);
    // One unload pass (see the class comment).
    void UnloadAssets();
    bool IsBufferUnloadingAssets() const { return isBufferUnloadingAssets; }
    // True starts an unload pass.
    void SetIsBufferUnloadingAssets(bool value);

    // Inspection.
    const std::map<std::string, BufferItem>& CachedClips() const { return cachedClips; }
    const std::vector<std::string>& LoadingClips() const { return loadingClips; }
    float CurrentBufferSize() const { return currentBufferSize; }
    const std::string& StreamingAssetsPath() const { return streamingAssetsPath; }

protected:
    void OnWake() override;

private:
    void StartLoad(const std::string& clipName, const std::string& clipPath, bool isStreaming);
    void FinishLoad(const std::string& clipName, std::shared_ptr<engine::audio::AudioClip> clip, size_t bytes);
    engine::scene::Routine FreeAfter(std::shared_ptr<engine::audio::AudioClip> clip, float time);

    std::map<std::string, BufferItem> cachedClips;
    std::vector<std::string> loadingClips;
    // The requests waiting for each loading clip, answered in order.
    std::map<std::string, std::vector<ClipCallback>> waiting;
    std::string streamingAssetsPath;
    float currentBufferSize = 0.f;
    bool isBufferUnloadingAssets = false;
};

ENGINE_DECLARE_TYPE(StreamingAudioBuffer);

}  // namespace Modules::Obsolete::Sound
