/*
 * Keeps decoded streaming clips in a cache by name and drops the least recently requested ones
 * when it grows too large. LoadClip answers from the cache, or queues the callback and starts one
 * load per name. StartLoad fetches and decodes the file; FinishLoad caches the result, calls the
 * waiting callbacks and checks the size. Clips that the manager reports as in use are passed over
 * when UnloadAssets picks what to drop.
 */
#include "audio/Obsolete/StreamingAudioBuffer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "audio/Obsolete/SoundsManager.h"
#include "audio/Obsolete/ZorvSoundsSettings.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/platform/files/Files.h"
#include "engine/scene/Scene.h"
#include "util/Assets/AssetLoading.h"
#include "util/Assets/PathUtils.h"

namespace Modules::Obsolete::Sound {

using engine::audio::AudioClip;
using General::HelperClasses::AssetLoading;
using General::HelperClasses::PathUtils;

void StreamingAudioBuffer::OnWake() {
    streamingAssetsPath = PathUtils::AppendWwwFilePrefix(engine::platform::Files::StreamingAssetsPath());
}

void StreamingAudioBuffer::LoadClip(const std::string& clipName, const std::string& clipPath, bool isStreaming,
                                    ClipCallback onFinish) {
    if (auto it = cachedClips.find(clipName); it != cachedClips.end()) {
        // A hit counts as a use for the unload order, and its callback runs before LoadClip
        // returns.
        it->second.LastLoadTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
        if (onFinish) onFinish(it->second.Clip);
        return;
    }
    if (onFinish) waiting[clipName].push_back(std::move(onFinish));
    if (std::find(loadingClips.begin(), loadingClips.end(), clipName) != loadingClips.end()) return;
    // Noted before StartLoad, which can fail at once and have FinishLoad remove the name again; in
    // the other order the name would stay marked as loading.
    loadingClips.push_back(clipName);
    StartLoad(clipName, clipPath, isStreaming);
}

// The engine decodes a whole clip either way: `isStreaming` changes nothing here.
void StreamingAudioBuffer::StartLoad(const std::string& clipName, const std::string& clipPath, bool) {
    const size_t at = clipPath.find(STREAMING_ASSETS_FOLDER);
    if (at == std::string::npos) {
        engine::Log::Error("Streaming clip '" + clipName + "' has a path outside the streaming assets: '" + clipPath +
                           "'");
        FinishLoad(clipName, nullptr, 0);
        return;
    }
    // Covers a clip requested before OnWake has run.
    if (streamingAssetsPath.empty()) OnWake();
    const std::string url = streamingAssetsPath + clipPath.substr(at + STREAMING_ASSETS_FOLDER.size());
    // The callback needs the request that SendWww has yet to return, so both share a holder that
    // is filled afterwards.
    auto request = std::make_shared<std::shared_ptr<engine::platform::WebRequest>>();
    *request = AssetLoading::SendWww(url, GetOwner(), [this, request, clipName, url] {
        const std::shared_ptr<engine::platform::WebRequest> done = std::move(*request);
        std::shared_ptr<AudioClip> clip;
        size_t bytes = 0;
        if (done->Error() != engine::platform::WebError::None) {
            engine::Log::Error("Streaming clip '" + clipName + "' could not be read from " + url + ": " +
                               done->ErrorMessage());
        } else {
            const std::vector<uint8_t> data = done->Bytes();
            bytes = data.size();
            try {
                clip = AudioClip::FromBytes(clipName, data);
            } catch (const std::exception& e) {
                engine::Log::Error("Streaming clip '" + clipName + "' is not Ogg Vorbis audio: " + e.what());
            }
        }
        done->Dispose();
        FinishLoad(clipName, std::move(clip), bytes);
    });
}

void StreamingAudioBuffer::FinishLoad(const std::string& clipName, std::shared_ptr<AudioClip> clip, size_t bytes) {
    const float size = static_cast<float>(static_cast<double>(bytes) * MB_MULTIPLIER);
    // Stamped with the load: a clip used once must not outrank every clip used since.
    if (clip) cachedClips[clipName] = BufferItem{clip, size, static_cast<float>(engine::Time::RealtimeSinceStartup())};
    // The name and its waiters are cleared before the callbacks run. One that asks for the same
    // clip then finds it cached, or after a failure starts a new load, without changing the list
    // being looped over.
    std::erase(loadingClips, clipName);
    std::vector<ClipCallback> callbacks;
    if (auto it = waiting.find(clipName); it != waiting.end()) {
        callbacks = std::move(it->second);
        waiting.erase(it);
    }
    for (const auto& callback : callbacks) callback(clip);
    if (!clip) return;
    currentBufferSize += size;
    // Comes after the callbacks, so a sound they have started can already count as in use.
    if (currentBufferSize > ZorvSoundsSettings::Instance()->maxBufferSize && !isBufferUnloadingAssets)
        SetIsBufferUnloadingAssets(true);
}

void StreamingAudioBuffer::SetIsBufferUnloadingAssets(bool value) {
    if (value && !isBufferUnloadingAssets) {
        // UnloadAssets sets and clears the flag itself, so it is false again on return.
        UnloadAssets();
        return;
    }
    isBufferUnloadingAssets = value;
}

void StreamingAudioBuffer::UnloadAssets() {
    isBufferUnloadingAssets = true;
    const auto settings = ZorvSoundsSettings::Instance();
    std::vector<std::string> used;
    if (SoundsManager* manager = SoundsManager::InstanceIfExist()) used = manager->GetUsedAudioClipNames();

    // Oldest request first. The entries point into cachedClips, so the names are collected in one
    // loop and unloaded in a second; erasing during the first would leave dangling pointers.
    std::vector<std::pair<std::string, const BufferItem*>> byAge;
    for (const auto& [name, item] : cachedClips) byAge.emplace_back(name, &item);
    std::stable_sort(byAge.begin(), byAge.end(),
                     [](const auto& a, const auto& b) { return a.second->LastLoadTime < b.second->LastLoadTime; });
    std::vector<std::string> names;
    float sum = 0.f;
    for (const auto& [name, item] : byAge) {
        if (std::find(used.begin(), used.end(), name) != used.end()) continue;
        names.push_back(name);
        sum += item->MemorySize;
        // The clip that crosses the limit still goes: with a limit of 10 and sizes 4, 5 and 3 the
        // sum runs 4, 9, 12 and all three are dropped.
        if (sum > settings->clipsSizeToUnload) break;
    }
    float time = 0.f;
    for (const std::string& name : names) {
        UnloadClip(name, time);
        // Spreads the freeing out: with a delay of 0.5, three clips are due at 0, 0.5 and 1.0.
        time += settings->delayToUnloadClip;
    }
    isBufferUnloadingAssets = false;
}

void StreamingAudioBuffer::UnloadClip(const std::string& name, float time) {
    auto it = cachedClips.find(name);
    if (it == cachedClips.end()) return;
    std::shared_ptr<AudioClip> clip = std::move(it->second.Clip);
    // The size and the cache entry go now, even if the audio data is freed later; a request in
    // between loads the clip anew.
    currentBufferSize -= it->second.MemorySize;
    cachedClips.erase(it);
    if (!clip) return;
    // An inactive or dying object cannot see the routine through, so the data is then freed at
    // once.
    if (time > 0.f && GetSceneObject().ActiveInHierarchy() && !IsDestroying()) {
        StartRoutine(FreeAfter(std::move(clip), time));
        return;
    }
    clip->UnloadAudioData();
}

// Takes the clip by value: with the cache entry gone, the routine's own pointer keeps it alive
// through the wait.
engine::scene::Routine StreamingAudioBuffer::FreeAfter(std::shared_ptr<AudioClip> clip, float time) {
    co_await engine::scene::WaitSeconds(time);
    clip->UnloadAudioData();
}

ENGINE_REGISTER_TYPE(StreamingAudioBuffer) {
    r.Name("Modules.Obsolete.Sound.StreamingAudioBuffer").Base<engine::scene::Component>();
}

}  // namespace Modules::Obsolete::Sound
